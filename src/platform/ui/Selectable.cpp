/*
 * Turns pointer, selection and move events into one visual state for a control, and finds the
 * control that the arrow keys lead to. The event handlers change flags in _state and call
 * RefreshState, which works out the state from them and starts a tint or sets a trigger when it
 * differs from the one last shown. Update moves the tint along and catches changes of
 * interactability that came from elsewhere. Enabled controls sit in one shared list that the
 * searches scan, so an override of OnEnable or OnDisable has to call the base version to keep that
 * list right.
 */
#include "platform/ui/Selectable.h"

#include "platform/TypeRegistrations.h"
#include "platform/animation/Animator.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NavigationScope.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Holds raw pointers that own nothing: OnEnable adds one and OnDisable takes it out again. Being
// local to the function, the list is built on first use, whatever order other statics start up in.
std::vector<Selectable*>& Live() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

Color Scaled(const Color& color, float multiplier) {
    return {std::min(color.r * multiplier, 1.0f), std::min(color.g * multiplier, 1.0f),
            std::min(color.b * multiplier, 1.0f), std::min(color.a * multiplier, 1.0f)};
}

} // namespace

// Hands out the live list itself, not a copy, so enabling or disabling a control while looping
// over it can invalidate the loop's iterators.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return Live();
}

void Selectable::Awake() {
    // A graphic that is already set is kept. The object may have none to offer, so later uses
    // check for null.
    if (targetGraphic.get() == nullptr) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    Live().push_back(this);
    // The object can already be the selected one when the control is enabled, so the flag is taken
    // from the event system instead of waiting for OnSelect.
    if (const EventSystem* events = EventSystem::current();
        events != nullptr && events->currentSelectedGameObject() == &sceneObject()) {
        _state->selected = true;
    }
    // Instant, so the control appears in its state's colour without a fade.
    RefreshState(true);
}

void Selectable::OnDisable() {
    auto& list = Live();
    // Keeps the remaining controls in the order they were enabled, which settles ties in
    // FindSelectable.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Cleared so that the control does not come back highlighted or pressed when it is enabled
    // again.
    _state->hovered = false;
    _state->pressed = false;
    if (Graphic* graphic = targetGraphic.get(); graphic != nullptr && transition == Transition::ColorTint) {
        graphic->CrossFadeColor(Color::white(), 0.0f);
    }
    // Makes the next RefreshState apply its state even if it equals the last one shown. Without
    // this, OnEnable could leave the white tint set above in place.
    _state->shownValid = false;
}

void Selectable::Update() {
    // Fades started by RefreshState advance here, on unscaled time, so slowing or pausing game
    // time does not hold them up.
    if (Graphic* graphic = targetGraphic.get()) {
        graphic->StepTint(Time::unscaledDeltaTime());
    }
    // Groups above may turn interaction off without telling the control.
    if (IsInteractable() != _state->interactableShown) {
        RefreshState(false);
    }
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Of(*this).interactable;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) {
        return;
    }
    // Set before the event system is called, so that any refresh made during that call already
    // sees the new value.
    interactable = value;
    if (!value) {
        _state->pressed = false;
        // A control that is switched off gives up the selection, but a selection held by another
        // object is left alone.
        if (EventSystem* events = EventSystem::current();
            events != nullptr && events->currentSelectedGameObject() == &sceneObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    RefreshState(false);
}

// The order of the tests is the ranking. A control that is hovered, selected and pressed shows
// Pressed, falls back to Selected on release, and to Highlighted once it is deselected with the
// pointer still over it.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_state->pressed) {
        return SelectionState::Pressed;
    }
    if (_state->selected) {
        return SelectionState::Selected;
    }
    if (_state->hovered) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = currentSelectionState();
    // Update compares against this to notice that a group has changed the result.
    _state->interactableShown = IsInteractable();
    // Events that lead to the same state stop here, so a running fade is not restarted and a
    // trigger is not set twice.
    if (_state->shownValid && state == _state->shown) {
        return;
    }
    // Recorded before the transition is looked at, so the state counts as shown even when there is
    // no graphic or animator to show it on.
    _state->shown = state;
    _state->shownValid = true;
    if (transition == Transition::ColorTint) {
        Graphic* graphic = targetGraphic.get();
        if (graphic == nullptr) {
            return;
        }
        const Color* colour = &colors.normalColor;
        switch (state) {
        case SelectionState::Highlighted:
            colour = &colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            colour = &colors.pressedColor;
            break;
        case SelectionState::Selected:
            colour = &colors.selectedColor;
            break;
        case SelectionState::Disabled:
            colour = &colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
        }
        graphic->CrossFadeColor(Scaled(*colour, colors.colorMultiplier),
                                instant ? 0.0f : colors.fadeDuration);
    } else if (transition == Transition::Animation) {
        Animator* animator = GetComponent<Animator>();
        if (animator == nullptr || !animator->isActiveAndEnabled()) {
            return;
        }
        const std::string* trigger = &animationTriggers.normalTrigger;
        switch (state) {
        case SelectionState::Highlighted:
            trigger = &animationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            trigger = &animationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            trigger = &animationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            trigger = &animationTriggers.disabledTrigger;
            break;
        case SelectionState::Normal:
            break;
        }
        // A trigger still pending from an earlier state could fire after the new one, so the five
        // are reset first. A state with an empty trigger name sets nothing.
        for (const std::string* other :
             {&animationTriggers.normalTrigger, &animationTriggers.highlightedTrigger,
              &animationTriggers.pressedTrigger, &animationTriggers.selectedTrigger,
              &animationTriggers.disabledTrigger}) {
            if (!other->empty()) {
                animator->ResetTrigger(*other);
            }
        }
        if (!trigger->empty()) {
            animator->SetTrigger(*trigger);
        }
    }
}

// Goes through the event system instead of setting the flag here; _state->selected follows in
// OnSelect and OnDeselect. With no current event system the call does nothing.
void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(&sceneObject());
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _state->hovered = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    _state->hovered = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) {
        return;
    }
    // With NavigationMode::None a press does not take the selection, just as the searches pass
    // such a control over.
    if (navigation.mode != NavigationMode::None) {
        Select();
    }
    // Pressed ranks above Selected, so the refresh below shows Pressed whether or not the control
    // was selected just now.
    _state->pressed = true;
    RefreshState(false);
}

// Has no interactability check, so a press is also cleared when the control was switched off while
// held down.
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    _state->pressed = false;
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    _state->selected = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    _state->selected = false;
    RefreshState(false);
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    case MoveDirection::None:
        break;
    }
}

// The event is marked used only when the selection is passed on. With a target that is missing,
// inactive or outside what NavigationScope reaches, the event stays unused and the selection stays
// where it is.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target != nullptr && target->isActiveAndEnabled() &&
        NavigationScope::Reaches(target->sceneObject())) {
        eventData.Use();
        target->Select();
    }
}

// Without a canvas above it, a control counts as lying at the origin.
glm::vec2 Selectable::screenCenter() const {
    const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        return glm::vec2(0.0f);
    }
    return CanvasRenderer::ScreenBounds(canvas->drawingCanvas(), sceneObject()).center();
}

// The reference may name a Selectable or a scene object that carries one. An empty reference fails
// both casts, since dynamic_cast of null gives null, and ends in nullptr.
Selectable* Selectable::Explicit(const Ref<Object>& target) const {
    Object* object = target.get();
    if (auto* selectable = dynamic_cast<Selectable*>(object)) {
        return selectable;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        return sceneObject->GetComponent<Selectable>();
    }
    return nullptr;
}

// An explicit target is returned as it is, without the interactability test that FindSelectable
// applies. Modes that do not cover this axis, here None and Vertical, give nullptr. The other
// three directions follow the same pattern.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == NavigationMode::Explicit) {
        return Explicit(navigation.selectOnLeft);
    }
    return navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal
               ? FindSelectable({-1.0f, 0.0f})
               : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) {
        return Explicit(navigation.selectOnRight);
    }
    return navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal
               ? FindSelectable({1.0f, 0.0f})
               : nullptr;
}

// Up is positive y, the same sense in which FirstOnScreen takes a larger y to be higher.
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == NavigationMode::Explicit) {
        return Explicit(navigation.selectOnUp);
    }
    return navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical
               ? FindSelectable({0.0f, 1.0f})
               : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) {
        return Explicit(navigation.selectOnDown);
    }
    return navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical
               ? FindSelectable({0.0f, -1.0f})
               : nullptr;
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
    const glm::vec2 from = screenCenter();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : Live()) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->navigation.mode == NavigationMode::None ||
            !NavigationScope::Reaches(candidate->sceneObject())) {
            continue;
        }
        const glm::vec2 offset = candidate->screenCenter() - from;
        const float along = glm::dot(direction, offset);
        // Drops controls behind or exactly beside this one. It also keeps a zero offset out of the
        // division below.
        if (along <= 0.0f) {
            continue;
        }
        // Straight ahead and near beats far or off to the side.
        const float score = along / glm::dot(offset, offset);
        // The score equals the cosine of the angle off the direction, divided by the distance.
        // Going right, an offset of (100, 0) scores 100 / 10000 = 0.01, while (200, 0) and (100,
        // 100) both score 0.005. On a tie the control enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Selectable::FirstOnScreen() {
    Selectable* best = nullptr;
    for (Selectable* candidate : Live()) {
        if (!candidate->IsInteractable() || candidate->navigation.mode == NavigationMode::None ||
            !NavigationScope::Reaches(candidate->sceneObject())) {
            continue;
        }
        const glm::vec2 at = candidate->screenCenter();
        const glm::vec2 bestAt = best != nullptr ? best->screenCenter() : glm::vec2(0.0f);
        // Heights within 1 unit count as the same row, where the smaller x wins. With the best at
        // (300, 500), a candidate at (100, 499.5) replaces it, while one at (100, 498) does not.
        // The first candidate is taken whatever its position.
        if (best == nullptr || at.y > bestAt.y + 1.0f ||
            (std::abs(at.y - bestAt.y) <= 1.0f && at.x < bestAt.x)) {
            best = candidate;
        }
    }
    return best;
}

// Registers the records and enums that Selectable's fields use ahead of the class itself.
void RegisterSelectableTypes() {
    RegisterRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    RegisterRecord<AnimationTriggers>("AnimationTriggers")
        .Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
    RegisterEnum<NavigationMode>("Navigation.Mode", {{"None", NavigationMode::None},
                                                     {"Horizontal", NavigationMode::Horizontal},
                                                     {"Vertical", NavigationMode::Vertical},
                                                     {"Automatic", NavigationMode::Automatic},
                                                     {"Explicit", NavigationMode::Explicit}});
    RegisterRecord<Navigation>("Navigation")
        .Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
    RegisterEnum<Transition>("Selectable.Transition", {{"None", Transition::None},
                                                       {"ColorTint", Transition::ColorTint},
                                                       {"Animation", Transition::Animation}});
    // Writing the interactable field directly skips the deselection done by the SetInteractable
    // operation; the look then catches up in the next Update.
    RegisterClass<Selectable, Behaviour>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("animationTriggers", &Selectable::animationTriggers)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("navigation", &Selectable::navigation)
        .Operation("SetInteractable", &Selectable::SetInteractable)
        .Operation("Select", &Selectable::Select);
}

} // namespace platform
