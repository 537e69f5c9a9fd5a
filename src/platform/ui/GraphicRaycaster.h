#pragma once

#include "platform/ui/PointerEventData.h"

#include <vector>

namespace platform {

/// Hit tests of the interface: every raycast target under a screen point, the one drawn on top
/// first (canvases by drawing order, then the reverse of hierarchy order). Masks cut hits to
/// their rectangles; groups that do not block raycasts let them through.
class GraphicRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(const glm::vec2& screen);
};

} // namespace platform
