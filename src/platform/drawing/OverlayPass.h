#pragma once

#include "platform/drawing/RenderBackend.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Something drawn over every camera at the end of the frame (the interface). Passes register
/// once, at start-up, and draw in the order they registered. Each frame a pass first prepares what
/// it will draw and says whether that differs from what it drew last, so a frame that would be
/// the same everywhere is not drawn again.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    /// Collects the frame's triangles for a screen of this size; true when they differ from the
    /// ones drawn last.
    virtual bool Prepare(glm::ivec2 size) = 0;
    /// Sends what was prepared.
    virtual void Draw(RenderBackend& backend) = 0;

    static void Register(OverlayPass& pass);
    static const std::vector<OverlayPass*>& passes();
};

} // namespace platform
