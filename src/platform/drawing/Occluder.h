#pragma once

#include "platform/drawing/DrawList.h"
#include "platform/math/Rect.h"

#include <optional>

namespace platform {

/// The whole pixels an item surely paints over: an upright rectangle of an opaque picture at full
/// strength. What was drawn under it there before cannot show, so a redraw may start with it.
/// None for any other item.
std::optional<Rect> OpaqueCover(const DrawList& list, const DrawList::Item& item);

} // namespace platform
