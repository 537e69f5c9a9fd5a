/*
 * Turns touches, the mouse and keys into calls on interface handlers. Update takes the touches
 * first, then the mouse, then the keys. Each pointer has a record in _state that lasts between
 * frames: ProcessPointer refreshes its position and hit, then runs Press, Drag, the hover change,
 * scrolling and Release in that order, each relying on fields the earlier ones set. Press notes
 * who took the press and who may drag, Drag can take the press away, and Release decides on a
 * click and clears those notes. Pointers and keys share one selection, which Press may drop and
 * Navigate moves.
 */
#include "platform/ui/EventSystem.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/Screen.h"
#include "platform/input/Input.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/NavigationBlock.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace platform {
namespace {

// Kept in the order of enabling, so the back of the list is the system that runs. It holds plain
// pointers, which OnDisable must take out again.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

constexpr int MousePointer = -1;
constexpr double DoubleClickTime = 0.3;

// Walks up from the object, which counts as its own ancestor. A null object gives false.
bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* object) {
    for (const SceneObject* current = object; current != nullptr; current = current->parent()) {
        if (current == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Exits are sent before the records are cleared, since the record is what remembers which
    // object was entered.
    for (auto& [id, data] : _state->pointers) {
        EnterAndExit(data, nullptr);
    }
    _state->pointers.clear();
}

float EventSystem::dragThreshold() const {
    // The density only ever raises the threshold: with 10 pixels set, a screen of twice the
    // reference density needs 20, and one of half the density still needs 10.
    return static_cast<float>(pixelDragThreshold) * std::max(1.0f, Screen::dpi() / Screen::ReferenceDpi);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input& input = Input::Current();
    glm::vec2 position = input.mousePosition();
    // Every negative id uses the mouse position. A finger id must belong to a current touch,
    // otherwise the answer is false. The test casts afresh instead of reading the stored records.
    if (pointerId >= 0) {
        const auto& touches = input.touches();
        const auto found = std::find_if(touches.begin(), touches.end(), [pointerId](const Touch& touch) {
            return touch.fingerId == pointerId;
        });
        if (found == touches.end()) {
            return false;
        }
        position = found->position;
    }
    return !GraphicRaycaster::RaycastAll(position).empty();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    // The result points into the map, so it must not be kept across frames: Update erases a
    // finger's record once the finger is gone, and OnDisable clears them all.
    const auto found = _state->pointers.find(pointerId);
    return found != _state->pointers.end() ? &found->second : nullptr;
}

SceneObject* EventSystem::currentSelectedGameObject() const {
    return _state->selected.get();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    SceneObject* old = _state->selected.get();
    if (old == selected) {
        return;
    }
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(old,
                                             [&](IDeselectHandler& handler) { handler.OnDeselect(data); });
    // Stored between the two calls, so OnDeselect still finds the old object as the current
    // selection and OnSelect already finds the new one.
    _state->selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected,
                                           [&](ISelectHandler& handler) { handler.OnSelect(data); });
}

SceneObject* EventSystem::focusRingTarget() const {
    SceneObject* selected = _state->selected.get();
    return _state->ring && selected != nullptr && selected->activeInHierarchy() ? selected : nullptr;
}

void EventSystem::Update() {
    // With several systems enabled, only the last one acts, so the same input is not handled
    // twice.
    if (current() != this) {
        return;
    }
    const Input& input = Input::Current();
    std::vector<int> seen;
    for (const Touch& touch : input.touches()) {
        PointerEventData& data = _state->pointers[touch.fingerId];
        data.pointerId = touch.fingerId;
        const bool up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(data, touch.position, touch.phase == TouchPhase::Began, up, false);
        // An ended finger is left out of seen, so the sweep below drops its record in this same
        // frame. ProcessPointer has released it by then, which clears pressed and keeps the sweep
        // from sending a second release.
        if (!up) {
            seen.push_back(touch.fingerId);
        }
    }
    // A finger that vanished without its end is let go of.
    for (auto it = _state->pointers.begin(); it != _state->pointers.end();) {
        if (it->first != MousePointer && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            if (it->second.pressed) {
                Release(it->second);
            }
            EnterAndExit(it->second, nullptr);
            it = _state->pointers.erase(it);
        } else {
            ++it;
        }
    }
    // The mouse is processed only on frames without touches. Its record outlives them, because the
    // sweep above skips its id, so its next delta is measured from where it was last processed.
    if (input.touchCount() == 0) {
        PointerEventData& mouse = _state->pointers[MousePointer];
        mouse.pointerId = MousePointer;
        ProcessPointer(mouse, input.mousePosition(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0),
                       true);
    }
    if (sendNavigationEvents) {
        Navigate();
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, const glm::vec2& position, bool down, bool up,
                                 bool hovers) {
    data.used = false;
    data.delta = position - data.position;
    data.position = position;
    const std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* over = data.pointerCurrentRaycast.gameObject;
    if (down) {
        // The distance from the pointer's previous position, or from a new record's initial one,
        // is not movement of this press, so it must not reach Drag.
        data.delta = glm::vec2(0.0f);
        // Entering comes before the press, so a control hears OnPointerEnter before OnPointerDown,
        // for a finger as well as for the mouse.
        EnterAndExit(data, over);
        Press(data);
    }
    if (data.pressed) {
        Drag(data);
    }
    // A finger enters and leaves objects only while it is pressed; the mouse does so at any time.
    if (hovers || data.pressed) {
        EnterAndExit(data, over);
    }
    if (hovers && Input::Current().mouseScrollDelta() != glm::vec2(0.0f)) {
        data.scrollDelta = Input::Current().mouseScrollDelta();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
            over, [&](IScrollHandler& handler) { handler.OnScroll(data); });
        // The record lives on, so the scroll amount is cleared to keep it out of later events.
        data.scrollDelta = glm::vec2(0.0f);
    }
    // Release runs last, so the frame's final movement is delivered as a drag before the pointer
    // goes up. A finger then leaves whatever it was over, while the mouse keeps hovering.
    if (up && data.pressed) {
        Release(data);
        if (!hovers) {
            EnterAndExit(data, nullptr);
        }
    }
}

void EventSystem::Press(PointerEventData& data) {
    // A press on a cover over the screen keeps the focus for when the cover opens.
    const bool keepsFocus = NavigationBlock::Held();
    if (!keepsFocus) {
        _state->ring = false;
    }
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    SceneObject* hit = data.pointerCurrentRaycast.gameObject;
    const Canvas* canvas = hit != nullptr ? hit->GetComponentInParent<Canvas>() : nullptr;
    data.pressEventCamera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    // Pressing elsewhere than the selection lets go of it.
    if (!keepsFocus && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != _state->selected.get()) {
        SetSelectedGameObject(nullptr);
    }
    // The first object upwards with a down handler takes the press. When there is none, the
    // nearest click handler stands in, so a control that only handles clicks can still be clicked.
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    const double now = Time::unscaledTime();
    if (pressed != nullptr && pressed == data.pointerPress.get() && now - data.clickTime < DoubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up separately from the press, so the drag may belong to another object, such as a
    // parent of the pressed one.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Sent at the press, before any movement. A handler that clears useDragThreshold here makes
    // the drag begin in this same frame, since ProcessPointer calls Drag right after Press.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerEventData& data) {
    SceneObject* dragged = data.pointerDrag.get();
    if (dragged == nullptr) {
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = dragThreshold();
        // Squared lengths are compared, which saves a square root: with a threshold of 10, a move
        // of (6, 8) gives 36 + 64 = 100 and just starts the drag. The distance counts from the
        // press position, so slow movement adds up over frames.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                dragged, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) {
        return;
    }
    // A drag taken by something else than the press (a scroll view under a button) ends the press.
    if (data.pointerPress.get() != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        // Clearing pointerPress also keeps Release from sending a second OnPointerUp to that
        // object. When the pressed object is itself the one dragged, this block is skipped and the
        // press can still end in a click.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // A pointer held still sends no OnDrag, though the drag goes on.
    if (data.delta != glm::vec2(0.0f)) {
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(),
                                             [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data) {
    SceneObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                              [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // The click target is looked up under the pointer as it is now, so letting go over another
    // control gives the pressed one its OnPointerUp but no click.
    SceneObject* clickTarget =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
    if (pressed != nullptr && pressed == clickTarget && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // Cleared only after the handlers have run, so they can still read the press and drag state.
    // The entered object is left alone, as EnterAndExit looks after it.
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::EnterAndExit(PointerEventData& data, SceneObject* target) {
    SceneObject* old = data.pointerEnter.get();
    if (old == target) {
        return;
    }
    // Those that contain both keep the pointer: only the branches that differ hear of it.
    SceneObject* common = nullptr;
    // Finds the nearest object holding both. Moving from C to D, both children of B, gives B, so
    // only C exits and only D enters. Moving from B to its child C gives B again: nothing exits
    // and C enters. With a null target there is no common object, and the exits run up to the
    // root.
    for (SceneObject* current = old; current != nullptr && target != nullptr; current = current->parent()) {
        if (IsAncestorOrSelf(current, target)) {
            common = current;
            break;
        }
    }
    for (SceneObject* current = old; current != nullptr && current != common; current = current->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            current, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    // Changed between the two loops, so exit handlers still see the old object in pointerEnter and
    // enter handlers see the new one.
    data.pointerEnter = target;
    for (SceneObject* current = target; current != nullptr && current != common;
         current = current->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            current, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

void EventSystem::Navigate() {
    if (NavigationBlock::Held()) {
        return;
    }
    const Input& input = Input::Current();
    MoveDirection direction = MoveDirection::None;
    // One direction counts per frame: when several arrows go down together, left wins over right,
    // right over up, and up over down.
    if (input.GetKeyDown(Key::Left)) {
        direction = MoveDirection::Left;
    } else if (input.GetKeyDown(Key::Right)) {
        direction = MoveDirection::Right;
    } else if (input.GetKeyDown(Key::Up)) {
        direction = MoveDirection::Up;
    } else if (input.GetKeyDown(Key::Down)) {
        direction = MoveDirection::Down;
    }
    SceneObject* selected = _state->selected.get();
    // A selection that was hidden or lies out of the navigation scope's reach is dropped before
    // any key is handled, so keys cannot act on it.
    if (selected != nullptr && (!selected->activeInHierarchy() || !NavigationScope::Reaches(*selected))) {
        SetSelectedGameObject(nullptr);
        selected = nullptr;
    }
    if (direction != MoveDirection::None) {
        _state->ring = true;
        // Without a selection, the first arrow only picks a starting object and does not move on
        // from it. The configured one is used if it is active and within reach, otherwise the
        // first selectable on screen. If neither exists, the selection stays empty.
        if (selected == nullptr) {
            SceneObject* first = firstSelectedGameObject.get();
            if (first == nullptr || !first->activeInHierarchy() || !NavigationScope::Reaches(*first)) {
                Selectable* found = Selectable::FirstOnScreen();
                first = found != nullptr ? &found->sceneObject() : nullptr;
            }
            SetSelectedGameObject(first);
            return;
        }
        AxisEventData data;
        data.moveDir = direction;
        ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& handler) { handler.OnMove(data); });
        // A frame with an arrow key ends here, so it never submits or cancels as well.
        return;
    }
    if (selected == nullptr) {
        return;
    }
    // Submitting turns the ring on, as arrows do; cancelling leaves it as it was. When both arrive
    // in one frame, only the submit is sent.
    if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)) {
        _state->ring = true;
        BaseEventData data;
        ExecuteEvents::Execute<ISubmitHandler>(selected,
                                               [&](ISubmitHandler& handler) { handler.OnSubmit(data); });
    } else if (input.GetButtonDown("Cancel")) {
        BaseEventData data;
        ExecuteEvents::Execute<ICancelHandler>(selected,
                                               [&](ICancelHandler& handler) { handler.OnCancel(data); });
    }
}

void RegisterEventSystemTypes() {
    // Only the settings are registered here; the pointers, selection and ring in _state are not.
    RegisterClass<EventSystem, Behaviour>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

} // namespace platform
