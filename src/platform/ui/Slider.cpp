/*
 * Keeps a number between two ends and shows it through a fill and a handle. Pointer input goes
 * through FollowPointer, which turns a position on the track into a fraction, and arrow keys go
 * through OnMove, which adds a step. Both end in Set, which limits the value, redraws and then
 * tells the listeners. Direction affects just the mapping between value and screen, so the stored
 * value does not depend on it.
 */
#include "platform/ui/Slider.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The result indexes glm vectors: 0 is x and 1 is y.
int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float newValue) const {
    // The ends may be given in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float clamped = std::clamp(newValue, low, high);
    if (wholeNumbers) {
        // Halves round away from zero, so 2.5 becomes 3.
        clamped = std::round(clamped);
    }
    return clamped;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below. Ends in falling order work: from 10 to 0, a value of
    // 4 gives (4 - 10) / (0 - 10) = 0.6.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamped(newValue);
    // Compared after limiting, so pushing further against an end does not notify again.
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    // Comes last, so listeners that read the slider find the new value and its visuals in place.
    if (changed && notify) {
        EventArgument argument;
        argument.kind = EventArgument::Kind::Float;
        argument.floatValue = value;
        onValueChanged.Invoke(argument);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into line with the current limits without invoking onValueChanged.
    value = Clamped(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    const int along = axis();
    const float at = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // A filled image shows the value by its fill, so its rounded ends are not squeezed.
        Image* image = fill->GetComponent<Image>();
        if (image != nullptr && image->type == ImageType::Filled) {
            image->fillAmount = normalizedValue();
            image->fillMethod = along == 0 ? FillMethod::Horizontal : FillMethod::Vertical;
            image->fillOrigin = reversed() ? 1 : 0;
        } else {
            // At a value of 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed.
            // Anchors on the other axis are left alone.
            fill->anchorMin[along] = reversed() ? at : 0.0f;
            fill->anchorMax[along] = reversed() ? 1.0f : at;
        }
    }
    // Both anchors meet at one point, so the handle moves along the track without stretching with
    // it.
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[along] = at;
        handle->anchorMax[along] = at;
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // Along the handle's track (its parent) when there is one, else along the slider itself.
    const RectTransform* track = handleRect.get() != nullptr ? handleRect->parentRect() : nullptr;
    // The fill's parent is the second choice, before falling back to the slider's own rectangle.
    if (track == nullptr && fillRect.get() != nullptr) {
        track = fillRect->parentRect();
    }
    if (track == nullptr) {
        track = RectTransform::Of(*this);
    }
    const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    glm::vec2 local;
    if (track == nullptr || canvas == nullptr || !canvas->ScreenToLocal(*track, eventData.position, local)) {
        return;
    }
    const Rect r = track->rect();
    const int along = axis();
    const float length = r.size()[along];
    // A track with no length has no fraction to offer, and dividing by it must be avoided.
    if (length <= 0.0f) {
        return;
    }
    // On a track starting at -100 with length 200, a local position of 50 gives 0.75, or 0.25 when
    // reversed. Positions beyond the ends count as the ends.
    float t = std::clamp((local[along] - r.min()[along]) / length, 0.0f, 1.0f);
    if (reversed()) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call handles selection and the pressed state first; then the value jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        FollowPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Lets a drag start with the smallest movement, so the handle does not lag behind the pointer.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) {
        FollowPointer(eventData);
    }
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == 0;
    float step = 0.0f;
    if (horizontal &&
        (eventData.moveDir == MoveDirection::Left || eventData.moveDir == MoveDirection::Right)) {
        step = eventData.moveDir == MoveDirection::Right ? 1.0f : -1.0f;
    } else if (!horizontal &&
               (eventData.moveDir == MoveDirection::Up || eventData.moveDir == MoveDirection::Down)) {
        step = eventData.moveDir == MoveDirection::Up ? 1.0f : -1.0f;
    }
    // Moves across the slider's axis lead to a neighbouring control instead of changing the value.
    if (step == 0.0f) {
        Selectable::OnMove(eventData);
        return;
    }
    if (reversed()) {
        step = -step;
    }
    // A range of 0 to 50 moves by 5 for each key move, or by 1 with whole numbers.
    const float amount = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + step * amount);
    // Used even when the value is already at its end, so keys along the axis do not move the
    // selection away.
    eventData.Use();
}

void RegisterSliderTypes() {
    RegisterEnum<SliderDirection>("Slider.Direction", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}});
    // Selectable is named as the base, so just the slider's own fields and operations are listed.
    RegisterClass<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
}

} // namespace platform
