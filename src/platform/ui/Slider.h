#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value between two ends set by pressing or dragging along the control (or by the arrow keys
/// of its axis while selected): its fill stretches from the start to the value and its handle
/// sits at the value; onValueChanged gets each new value.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SceneEvent onValueChanged;

    Slider() = default;
    Slider(const Slider& other) = default;

    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float newValue, bool notify);
    float Clamped(float newValue) const;
    void UpdateVisuals() const;
    void FollowPointer(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;
};

} // namespace platform
