#pragma once

namespace platform {

/// A component that sets the rectangles of its object or of its children (layout groups, size
/// fitters); the layout pass calls it, parents before children, before each draw and hit test.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout() = 0;
    /// Size fitters set their own object's size, before the groups on it place its children.
    virtual bool setsOwnSize() const { return false; }
};

} // namespace platform
