#pragma once

#include "platform/drawing/CameraView.h"
#include "platform/drawing/DrawBatch.h"
#include "platform/drawing/FrameDrawer.h"
#include "platform/drawing/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace platform {

class Renderer;

/// The engine's draw phase: every enabled camera by depth clears its viewport and draws the
/// renderers of its layers in sorting order. Projection is done here, on the CPU, so every
/// backend receives screen-space triangles; consecutive renderers over one picture go as one call.
///
/// Only what changed is drawn. Each frame's projected triangles are compared with the last
/// frame's: a frame that is the same (and no `Redraw` was asked) is not drawn again. Below the
/// first renderer that changed, a clearing camera's unchanged renderers are drawn once into a layer
/// and copied on later frames; what moves is drawn over it.
class WorldRenderer final : public FrameDrawer {
public:
    explicit WorldRenderer(RenderBackend& backend) : _backend(backend) {}

    void Draw() override;
    RenderBackend& backend() { return _backend; }
    /// False when the last frame was the same as the one before and was not drawn.
    bool lastFrameChanged() const { return _changed; }

private:
    struct Item {
        const Renderer* renderer;
        int layer;
        int order;
        float distance;
        std::size_t sequence;
    };
    /// One renderer's projected triangles; indices count from its own first vertex.
    struct Drawn {
        std::shared_ptr<Picture> picture;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    /// What one camera drew in a frame.
    struct CameraFrame {
        const Camera* camera = nullptr;
        Rect viewport;
        bool clears = false;
        Color background;
        std::vector<Drawn> drawn;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
        /// How many of the first renderers its layer holds (0: it has none).
        std::size_t layered = 0;
    };

    void Collect(const Camera& camera, CameraFrame& frame);
    void Project(const CameraView& view, CameraFrame& frame);
    void DrawCamera(std::size_t slot, CameraFrame& frame, const CameraFrame* previous);
    void DrawRange(const CameraFrame& frame, std::size_t first, std::size_t last);
    static bool SameSetting(const CameraFrame& a, const CameraFrame& b);
    static bool SameDrawn(const CameraFrame& a, std::size_t i, const CameraFrame& b, std::size_t j);
    static std::size_t UnchangedPrefix(const CameraFrame& frame, const CameraFrame* previous);

    RenderBackend& _backend;
    std::vector<Item> _items;
    DrawBatch _batch;
    std::vector<glm::vec3> _cameraSpace;
    std::vector<int> _runIndices;
    std::vector<CameraFrame> _current;
    std::vector<CameraFrame> _previous;
    std::size_t _layerSlots = 0;
    glm::ivec2 _size{0, 0};
    bool _covered = false;
    bool _drawnBefore = false;
    bool _changed = true;
};

} // namespace platform
