#pragma once

#include "platform/drawing/DrawList.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Something drawn over every camera at the end of the frame (the interface). Passes register
/// once, at start-up, and draw in the order they registered. Each frame a pass gives its
/// triangles to the world's renderer, which compares them with what it showed last and draws
/// them with the rest.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    /// Adds the frame's triangles for a screen of this size to the list, in drawing order, an
    /// item for each thing drawn on its own, so a change is found where it is.
    virtual void Collect(glm::ivec2 size, DrawList& list) = 0;

    static void Register(OverlayPass& pass);
    static const std::vector<OverlayPass*>& passes();
};

} // namespace platform
