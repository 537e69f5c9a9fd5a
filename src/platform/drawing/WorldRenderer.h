#pragma once

#include "platform/drawing/Camera.h"
#include "platform/drawing/DrawBatch.h"
#include "platform/drawing/FrameDrawer.h"
#include "platform/drawing/RenderBackend.h"

#include <vector>

namespace platform {

class Renderer;

/// The engine's draw phase: every enabled camera by depth clears its viewport and draws the
/// renderers of its layers in sorting order. Projection is done here, on the CPU, so every
/// backend receives screen-space triangles; consecutive renderers over one picture go as one call.
class WorldRenderer final : public FrameDrawer {
public:
    explicit WorldRenderer(RenderBackend& backend) : _backend(backend) {}

    void Draw() override;
    RenderBackend& backend() { return _backend; }

private:
    struct Item {
        const Renderer* renderer;
        int layer;
        int order;
        float distance;
        std::size_t sequence;
    };

    void DrawCamera(const Camera& camera);
    void Project(const Camera& camera, const glm::mat4& worldToCamera);
    void Flush();

    RenderBackend& _backend;
    ScreenProjection _projection;
    std::vector<Item> _items;
    DrawBatch _batch;
    std::shared_ptr<Picture> _pendingPicture;
    std::vector<ScreenVertex> _pendingVertices;
    std::vector<int> _pendingIndices;
    std::vector<glm::vec3> _cameraSpace;
};

} // namespace platform
