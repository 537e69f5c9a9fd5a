#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <functional>

namespace Tamboro::Tools {

/// A button that reports press, release and leave as their own event lists and shares its
/// pointer with a scrolling container above it: a swipe that starts before `delay` has passed
/// goes to the container and presses nothing; a press held for `delay` is a press of the button
/// (and starts the button's own drag), after which the container no longer moves.
class ButtonRepeatable : public platform::Button,
                         public platform::IBeginDragHandler,
                         public platform::IDragHandler,
                         public platform::IEndDragHandler {
public:
    platform::SceneEvent onPointerDown;
    platform::SceneEvent onPointerUp;
    platform::SceneEvent onPointerExit;
    bool hoverIsPress = false;
    bool unhoverIsRelease = false;
    /// The nearest component on the parent or above it that takes drags; found when it starts.
    platform::Ref<platform::Behaviour> container;
    platform::SceneEvent onBeginDrag;
    /// Whether a drag moves the button itself (true) or goes to the container; none: the container.
    std::function<bool(platform::PointerEventData&)> isMoveDrag;
    /// Seconds a press inside a container must be held; a negative delay presses at once.
    float delay = 0.1f;

    ButtonRepeatable() = default;
    ButtonRepeatable(const ButtonRepeatable& other) = default;

    std::int32_t PointerID() const { return _run->pointerId; }
    void PointerID(std::int32_t value) { _run->pointerId = value; }
    bool pressed() const { return _run->pressed; }
    bool timerDone() const { return _run->timerDone; }
    bool dragContainer() const { return _run->dragContainer; }
    bool buttonDrag() const { return _run->buttonDrag; }

    void Start() override;
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

private:
    struct Running {
        std::int32_t pointerId = 0;
        bool pressed = false;
        bool timerDone = false;
        platform::RoutineHandle lastTimer;
        bool dragContainer = false;
        bool buttonDrag = false;
    };

    void DelayedPress();
    /// The end of a drag; the container gets it only when the drag was its own.
    void EndDrag(platform::PointerEventData* eventData);

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
