#pragma once

#include "platform/drawing/Camera.h"
#include "platform/drawing/CameraView.h"
#include "platform/drawing/DrawBatch.h"
#include "platform/drawing/DrawList.h"
#include "platform/drawing/FrameDrawer.h"
#include "platform/drawing/RenderBackend.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class Renderer;

/// The engine's draw phase: every enabled camera by depth clears its viewport and draws the
/// renderers of its layers in sorting order, then the overlay passes draw over them. Projection is
/// done here, on the CPU, so every backend receives screen-space triangles; consecutive renderers
/// over one picture go as one call.
///
/// Only what changed is drawn. Each frame's projected triangles are compared with the last
/// frame's: a frame that is the same (and no `Redraw` was asked) is not drawn again. On a backend
/// that keeps its frame, a frame whose changes cover a small part of the screen is drawn only
/// inside the rectangles around them. Below the first renderer that changed, a clearing camera's
/// unchanged renderers are drawn once into a layer and copied on later frames; what moves is drawn
/// over it.
class WorldRenderer final : public FrameDrawer {
public:
    explicit WorldRenderer(RenderBackend& backend) : _backend(backend) {}

    void Draw() override;
    RenderBackend& backend() { return _backend; }
    /// False when the last frame showed the same as the one before and was not drawn.
    bool lastFrameChanged() const { return _changed; }
    /// The rectangles the last frame was drawn in; empty when it was drawn whole or not at all.
    const std::vector<Rect>& lastRegions() const { return _regions; }

    /// A frame is drawn whole when its changes cover more of the screen than this.
    static constexpr float LargestPartialShare = 0.5f;

private:
    struct Item {
        const Renderer* renderer;
        int layer;
        int order;
        float distance;
        std::size_t sequence;
    };
    /// What one camera drew in a frame.
    struct CameraFrame {
        const Camera* camera = nullptr;
        Rect viewport;
        bool clears = false;
        Color background;
        glm::mat4 worldToCamera{1.0f};
        ScreenProjection projection;
        DrawList list;
        /// How many of the first items its layer holds (0: it has none).
        std::size_t layered = 0;
        /// The drawing order as the renderers' places among those the camera sees.
        std::vector<std::uint32_t> order;
    };

    void Collect(const Camera& camera, CameraFrame& frame, const CameraFrame* previous);
    /// Puts `_items` in drawing order, trying the previous frame's order first.
    void Sort(CameraFrame& frame, const CameraFrame* previous);
    void Project(const CameraView& view, CameraFrame& frame);
    /// Where this frame differs from the last one shown; false when it cannot be told apart by
    /// its items (a camera moved or changed, the screen changed, a redraw was asked).
    bool FindChanges(bool requested, glm::ivec2 size, bool covered);
    void DrawWhole(glm::ivec2 size, bool covered);
    void DrawPartial(bool covered);
    /// One changed region: the cameras' items over their backgrounds, then the overlay.
    void DrawRegion(const Rect& region, bool covered);
    /// The topmost overlay item whose opaque picture hides most of the region, and the part of
    /// the region it hides.
    bool FindOccluder(const Rect& region, std::size_t& item, Rect& inner) const;
    void DrawCamera(std::size_t slot, CameraFrame& frame, const CameraFrame* previous);
    /// Draws the items from `first` to before `last`; with a region, only those reaching it.
    void DrawRange(const DrawList& list, std::size_t first, const Rect* region,
                   std::size_t last = std::numeric_limits<std::size_t>::max());
    static bool SameSetting(const CameraFrame& a, const CameraFrame& b);
    static bool SameView(const CameraFrame& a, const CameraFrame& b);
    static std::size_t UnchangedPrefix(const CameraFrame& frame, const CameraFrame* previous);

    RenderBackend& _backend;
    std::vector<Item> _items;
    std::vector<Item> _sorted;
    DrawBatch _batch;
    std::vector<glm::vec3> _cameraSpace;
    std::vector<int> _runIndices;
    std::vector<ScreenVertex> _runVertices;
    std::vector<CameraFrame> _current;
    std::vector<CameraFrame> _previous;
    DrawList _overlay;
    DrawList _overlayShown;
    std::vector<Rect> _changes;
    std::vector<Rect> _regions;
    std::size_t _layerSlots = 0;
    glm::ivec2 _size{0, 0};
    bool _covered = false;
    bool _drawnBefore = false;
    bool _changed = true;
};

} // namespace platform
