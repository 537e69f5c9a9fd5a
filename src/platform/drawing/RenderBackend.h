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
    /// Shows the frame.
    virtual void EndFrame() = 0;
};

} // namespace platform
