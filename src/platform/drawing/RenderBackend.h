#pragma once

#include "platform/drawing/DrawBatch.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <glm/glm.hpp>
#include <memory>
#include <span>

namespace platform {

/// Where a frame's triangles go: the window, an offscreen surface, or a recording for tests.
/// Rectangles and positions are screen pixels with the origin at the bottom left.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Starts a frame and says the size drawn into, in pixels.
    virtual glm::ivec2 BeginFrame() = 0;
    /// Limits what follows to the rectangle (a camera's viewport).
    virtual void SetViewport(const Rect& pixels) = 0;
    virtual void Clear(const Color& color, const Rect& pixels) = 0;
    /// Triangles over a picture (null: the vertex colours alone).
    virtual void DrawTriangles(const std::shared_ptr<Picture>& picture,
                               std::span<const ScreenVertex> vertices, std::span<const int> indices) = 0;
    /// Triangles that make one surface over a picture (`DrawBatch::surface`), which a backend
    /// may draw as one piece.
    virtual void DrawSurface(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                             std::span<const int> indices) {
        DrawTriangles(picture, vertices, indices);
    }
    /// Shows the frame.
    virtual void EndFrame() = 0;
    /// Whether what a frame drew stays in place until the next frame draws over it, so a frame
    /// may draw only where it changed.
    virtual bool KeepsFrame() const { return false; }
    /// Shows a frame drawn only inside these rectangles; the rest stays as the last frame left it.
    virtual void EndPartialFrame(std::span<const Rect> /*regions*/) { EndFrame(); }
    /// Ends a frame that would be the same as the last one: nothing was drawn and the picture
    /// shown stays.
    virtual void RepeatFrame() {}

    /// Layers: pictures of the frame's size kept across frames, so scenery that does not change
    /// is drawn once and copied after. What is drawn between BeginLayer and EndLayer goes into the
    /// layer (its old content is dropped); false when the backend has no layers, and the caller
    /// draws straight into the frame.
    virtual bool BeginLayer(int) { return false; }
    virtual void EndLayer() {}
    /// Copies the rectangle of the layer onto the frame, replacing what is there.
    virtual void DrawLayer(int, const Rect&) {}
    /// Frees the layer; it is made again when next begun.
    virtual void ReleaseLayer(int) {}
};

} // namespace platform
