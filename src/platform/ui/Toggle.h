#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ToggleGroup;

/// An on/off control: a click or Enter flips it; its graphic (a tick) shows while it is on; its
/// onValueChanged list gets the new state. In a group, at most one of the group is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    SceneEvent onValueChanged;

    Toggle() = default;
    Toggle(const Toggle& other) = default;

    void SetIsOn(bool value);
    /// Sets the state without telling the listeners.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    /// Another toggle of its group came on.
    void SwitchedOffByGroup();
    void ShowGraphic() const;
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) = default;

    /// Turns the group's other toggles off.
    void NotifyToggleOn(const Toggle& on);
    bool AnyTogglesOn() const;
};

} // namespace platform
