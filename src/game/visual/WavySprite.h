#pragma once

#include "platform/drawing/Material.h"
#include "platform/drawing/Mesh.h"
#include "platform/drawing/MeshFilter.h"
#include "platform/drawing/MeshRenderer.h"
#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A picture on a generated grid that waves (curtains, cobwebs, flags) with one side held still:
/// the material's "Custom/WavySprite" shader moves the grid's vertices each frame. Settings are
/// applied again, and the grid rebuilt, whenever one of them changes.
class WavySprite : public platform::Behaviour {
public:
    enum class waveDirections { Vertical = 0, Horizontal = 1 };
    enum class objSides { Top = 0, Right = 1, Bottom = 2, Left = 3, None = 4 };

    /// The picture file, named as materials name theirs.
    std::string texture;
    platform::Color tint;
    /// Inner grid lines, 0 to 30.
    std::int32_t divisionsX = 10;
    std::int32_t divisionsY = 10;
    waveDirections waveDirection = waveDirections::Vertical;
    objSides staticSide = objSides::Bottom;
    float waveFrequency = 10.0f;
    float waveForce = 0.03f;
    float waveSpeed = 1.0f;
    /// From the picture's proportions, the longer side 1.
    float meshWidth = 1.0f;
    float meshHeight = 1.0f;
    /// The renderer's, taken when enabled: the layer's rank and the order in it.
    std::int32_t sortingLayer = 0;
    std::int32_t orderInLayer = 0;

    void OnEnable() override;
    void Update() override;

    const platform::Mesh* mesh() const { return _work->mesh.get(); }
    const platform::Material* mat() const { return _work->mat.get(); }
    const std::vector<int>& triangles() const { return _work->triangles; }

    /// The shader's vertex stage: how far the wave moves a grid point at this time.
    static glm::vec2 WaveOffset(float u, float v, float time, const platform::Material& material);

private:
    void SetUpMeshAndMaterial();
    void GenerateMesh();
    void Apply();

    // What the component builds and what it applied last; a copy builds its own.
    struct Working {
        std::unique_ptr<platform::Mesh> mesh;
        std::unique_ptr<platform::Material> mat;
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec3> uvs;
        std::vector<platform::Color> colors;
        std::vector<int> triangles;
        bool applied = false;
        std::string _texture;
        platform::Color _tint;
        std::int32_t _divisionsX = 0;
        std::int32_t _divisionsY = 0;
        std::optional<waveDirections> _waveDirection;
        std::optional<objSides> _staticSide;
        float _waveFrequency = 0.0f;
        float _waveForce = 0.0f;
        float _waveSpeed = 0.0f;
        std::int32_t _sortingLayer = -1;
        std::int32_t _orderInLayer = 0;
    };
    platform::RunState<Working> _work;
};

} // namespace Tamboro::ZibboGloomfen
