#pragma once

#include "platform/object/Behaviour.h"

namespace platform {

/// Clips what is below it in the tree, for drawing and for hits, to its rectangle.
class RectMask2D : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;
};

/// Clips its children to its object's rectangle, like RectMask2D, and shows or hides its own
/// graphic (the shape a panel or a scroll view's viewport is cut to).
class Mask final : public RectMask2D {
public:
    bool showMaskGraphic = true;

    Mask() = default;
    Mask(const Mask& other) = default;
};

} // namespace platform
