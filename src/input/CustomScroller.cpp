/*
 * Adds event lists to the platform's scroll view and lets other code cut a running drag by
 * clearing shouldDrag. A cut drag passes through OnEndDrag twice: first from the next movement,
 * while dragging is still true, then from the platform's own end, which finds dragging false and
 * allows dragging again.
 */
#include "input/CustomScroller.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void CustomScroller::OnBeginDrag(platform::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    onDragBegin.Invoke();
    dragging = true;
}

void CustomScroller::OnDrag(platform::PointerEventData& eventData) {
    if (shouldDrag) {
        ScrollRect::OnDrag(eventData);
        onDrag.Invoke();
        return;
    }
    if (dragging) {
        // With dragging still true here, OnEndDrag leaves shouldDrag false, so the later movements
        // of the same gesture do nothing.
        OnEndDrag(eventData);
        StopMovement();
    }
}

void CustomScroller::OnEndDrag(platform::PointerEventData& eventData) {
    // Must be tested before dragging is cleared below, or a cut would allow dragging again at
    // once.
    if (!dragging) {
        shouldDrag = true;
    }
    dragging = false;
    ScrollRect::OnEndDrag(eventData);
    onDragEnd.Invoke();
}

void CustomScroller::OnPointerExit(platform::PointerEventData&) {
    // An empty std::function throws when called, so the callback is tested first.
    if (onExit && dragging) {
        onExit();
    }
}

void CustomScroller::OnPointerEnter(platform::PointerEventData&) {
    if (onEnter && dragging) {
        onEnter();
    }
}

void CustomScroller::OnPointerDown(platform::PointerEventData&) {
    onPointerDown.Invoke();
}

void CustomScroller::OnPointerUp(platform::PointerEventData&) {
    onPointerUp.Invoke();
}

void RegisterCustomScrollerTypes() {
    platform::RegisterClass<CustomScroller, platform::ScrollRect>("Tamboro.Tools.CustomScroller")
        .Field("onDrag", &CustomScroller::onDrag)
        .Field("onDragBegin", &CustomScroller::onDragBegin)
        .Field("onDragEnd", &CustomScroller::onDragEnd)
        .Field("onPointerDown", &CustomScroller::onPointerDown)
        .Field("onPointerUp", &CustomScroller::onPointerUp)
        .Field("dragging", &CustomScroller::dragging);
}

} // namespace Tamboro::Tools
