/*
 * Decides for each pointer whether it presses the button, drags it or scrolls a container above
 * it. Start finds the container; OnPointerDown then either fires at once or starts a timer.
 * Whichever comes first, a drag or DelayedPress, claims the pointer: OnBeginDrag sets one of the
 * two drag flags, DelayedPress sets timerDone, and each checks what the other set. This running
 * state lives in _run.
 */
#include "input/ButtonRepeatable.h"

#include "core/GameActions.h"
#include "input/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

namespace {
// Null for an empty container and for one that lacks the asked interface. Start only looks for
// IDragHandler, so the begin and end handlers may be absent.
template <class Handler> Handler* As(const platform::Ref<platform::Behaviour>& container) {
    return dynamic_cast<Handler*>(container.get());
}
} // namespace

void ButtonRepeatable::Start() {
    Button::Start();
    container = nullptr;
    // Starts at the parent because the button is itself a drag handler and would otherwise find
    // itself.
    for (platform::SceneObject* above = sceneObject().parent(); above != nullptr; above = above->parent()) {
        for (const auto& component : above->components()) {
            auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get());
            if (behaviour != nullptr && dynamic_cast<platform::IDragHandler*>(behaviour) != nullptr) {
                container = behaviour;
                return;
            }
        }
    }
}

void ButtonRepeatable::OnPointerClick(platform::PointerEventData& eventData) {
    // A swipe that went to the container must not also count as a click.
    if (!_run->dragContainer && IsInteractable()) {
        Button::OnPointerClick(eventData);
    }
}

void ButtonRepeatable::OnPointerEnter(platform::PointerEventData& eventData) {
    if (_run->dragContainer || !IsInteractable()) {
        return;
    }
    Button::OnPointerEnter(eventData);
    if (hoverIsPress) {
        OnPointerDown(eventData);
    }
}

void ButtonRepeatable::OnPointerDown(platform::PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    _run->pointerId = eventData.pointerId;
    _run->pressed = true;
    _run->timerDone = false;
    Button::OnPointerDown(eventData);
    // Only a container makes a press ambiguous. A delay of 0 still goes through the timer; a
    // negative one falls through to the immediate event.
    if (container && delay >= 0.0f) {
        // Stops the timer of an earlier press so that it cannot fire for this one.
        if (_run->lastTimer.IsRunning()) {
            StopRoutine(_run->lastTimer);
        }
        _run->lastTimer = StartRoutine(GameActions::Timer(delay, [this] { DelayedPress(); }));
        return;
    }
    onPointerDown.Invoke();
}

void ButtonRepeatable::DelayedPress() {
    _run->lastTimer = {};
    // The press is dropped if a drag began or the pointer was released while the timer ran.
    if (_run->buttonDrag || _run->dragContainer || !_run->pressed) {
        return;
    }
    // From here OnBeginDrag returns early, so the container can't take over this press.
    _run->timerDone = true;
    onPointerDown.Invoke();
    onBeginDrag.Invoke();
    // Without event data no container is told; the call just clears the drag flags.
    EndDrag(nullptr);
}

void ButtonRepeatable::OnPointerExit(platform::PointerEventData& eventData) {
    if (_run->dragContainer || !IsInteractable()) {
        return;
    }
    Button::OnPointerExit(eventData);
    onPointerExit.Invoke();
    if (unhoverIsRelease) {
        OnPointerUp(eventData);
    }
}

void ButtonRepeatable::OnPointerUp(platform::PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    Button::OnPointerUp(eventData);
    onPointerUp.Invoke();
    // Cleared last, so listeners of onPointerUp still see pressed() as true.
    _run->pressed = false;
}

void ButtonRepeatable::OnBeginDrag(platform::PointerEventData& eventData) {
    if (!IsInteractable() || _run->timerDone) {
        return;
    }
    // The button's own drag is offered first; it raises onBeginDrag and nothing is forwarded.
    if (isMoveDrag && isMoveDrag(eventData)) {
        _run->buttonDrag = true;
        onBeginDrag.Invoke();
        return;
    }
    // Set even when there is no container, so clicks, enters and exits are ignored until the drag
    // ends.
    _run->dragContainer = true;
    if (auto* handler = As<platform::IBeginDragHandler>(container)) {
        handler->OnBeginDrag(eventData);
    }
}

void ButtonRepeatable::OnDrag(platform::PointerEventData& eventData) {
    if (!IsInteractable() || !_run->dragContainer) {
        return;
    }
    if (auto* handler = As<platform::IDragHandler>(container)) {
        handler->OnDrag(eventData);
    }
}

void ButtonRepeatable::OnEndDrag(platform::PointerEventData& eventData) {
    EndDrag(&eventData);
}

// Called with the event by a real drag end and with null by DelayedPress.
void ButtonRepeatable::EndDrag(platform::PointerEventData* eventData) {
    if (!IsInteractable()) {
        return;
    }
    if (_run->dragContainer && eventData != nullptr) {
        if (auto* handler = As<platform::IEndDragHandler>(container)) {
            handler->OnEndDrag(*eventData);
        }
    }
    _run->dragContainer = false;
    _run->buttonDrag = false;
}

// The container is not registered as a field, as Start looks it up anew.
void RegisterButtonRepeatableTypes() {
    platform::RegisterClass<ButtonRepeatable, platform::Button>("Tamboro.Tools.ButtonRepeatable")
        .Field("onPointerDown", &ButtonRepeatable::onPointerDown)
        .Field("onPointerUp", &ButtonRepeatable::onPointerUp)
        .Field("onPointerExit", &ButtonRepeatable::onPointerExit)
        .Field("hoverIsPress", &ButtonRepeatable::hoverIsPress)
        .Field("unhoverIsRelease", &ButtonRepeatable::unhoverIsRelease)
        .Field("onBeginDrag", &ButtonRepeatable::onBeginDrag)
        .Field("delay", &ButtonRepeatable::delay);
}

} // namespace Tamboro::Tools
