#pragma once

#include "input/PointerData.h"
#include "input/PointerEvent.h"

#include <cstdint>

namespace Tamboro::Tools {

/// A touch target: the touch dispatcher hands it the presses that reach its object.
class ITouchable {
public:
    virtual ~ITouchable() = default;

    /// The pointer that pressed it, as the target records it.
    virtual std::int32_t IdInterraction() const = 0;
    /// A target that is not enabled takes no press.
    virtual bool Enabled() const = 0;
    virtual void Enabled(bool value) = 0;
    virtual void OnPress(const PointerDataPtr& pe) = 0;
};

/// A target that also wants releases: once it takes a press, the dispatcher subscribes its
/// OnRelease to every release and cancel record of every pointer, until it removes its
/// ReleaseHandler() from the dispatcher's OnRelease event.
class ITouchableAndRelease : public ITouchable {
public:
    virtual void OnRelease(const PointerDataPtr& pe) = 0;

    /// The handler the dispatcher subscribes, equal to every other one made for this target.
    PointerCallback ReleaseHandler() { return PointerCallback::Of<&ITouchableAndRelease::OnRelease>(this); }
};

/// A target that also wants the drag and stay records, through the dispatcher's OnDrag event.
class IDragable : public ITouchableAndRelease {
public:
    virtual void OnDrag(const PointerDataPtr& pe) = 0;

    PointerCallback DragHandler() { return PointerCallback::Of<&IDragable::OnDrag>(this); }
};

} // namespace Tamboro::Tools
