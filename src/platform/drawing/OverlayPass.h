#pragma once

#include "platform/drawing/RenderBackend.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Something drawn over every camera at the end of the frame (the interface). Passes register
/// once, at start-up, and draw in the order they registered.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void Draw(RenderBackend& backend, glm::ivec2 size) = 0;

    static void Register(OverlayPass& pass);
    static const std::vector<OverlayPass*>& passes();
};

} // namespace platform
