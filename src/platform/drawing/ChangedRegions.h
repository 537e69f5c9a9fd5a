#pragma once

#include "platform/math/Rect.h"

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace platform {

/// Where a frame differs from the one shown before it, as a few rectangles of whole pixels.
class ChangedRegions {
public:
    /// More rectangles than this are merged: each is one more pass over what reaches it.
    static constexpr std::size_t MostRegions = 4;

    /// Rectangles of the screen covering every bound given: each grown to whole pixels and one
    /// more around (what the backend's rounding may reach), clipped to the screen; overlapping or
    /// near ones merged, then the pair whose merging wastes least until at most MostRegions are
    /// left.
    static std::vector<Rect> Cover(std::span<const Rect> bounds, glm::ivec2 screen);
    static float Area(std::span<const Rect> regions);
};

} // namespace platform
