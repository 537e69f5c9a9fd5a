/*
 * Holds an on/off state and keeps its graphic, its group and its listeners in step with it.
 * Clicks, submits and the public setters all go through Set, which checks the group's rule, stores
 * the state, has the group switch its others off, updates the graphic and then raises the event. A
 * group keeps no list of members: it finds them by scanning all selectables for toggles that refer
 * to it.
 */
#include "platform/ui/Toggle.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

// If several toggles of a group begin on, the first to start switches off the others listed by
// then, and their own Start finds them off.
void Toggle::Start() {
    ShowGraphic();
    if (ToggleGroup* owner = group.get(); owner != nullptr && isOn) {
        owner->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

// Other toggles of the group that are switched off by this still tell their own listeners.
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* owner = group.get();
    // The last one on in a group that must keep one stays on.
    if (!value && owner != nullptr && isOn && !owner->allowSwitchOff) {
        bool another = false;
        for (const Selectable* other : Selectable::allSelectables()) {
            const auto* toggle = dynamic_cast<const Toggle*>(other);
            another = another ||
                      (toggle != nullptr && toggle != this && toggle->group.get() == owner && toggle->isOn);
        }
        // Refused before anything changes, so neither graphic nor listeners notice.
        if (!another) {
            return;
        }
    }
    if (isOn == value) {
        return;
    }
    // Stored before the group is told, because the others' listeners run inside that call and must
    // already find this toggle on.
    isOn = value;
    if (owner != nullptr && value) {
        owner->NotifyToggleOn(*this);
    }
    ShowGraphic();
    if (notify) {
        EventArgument argument;
        argument.kind = EventArgument::Kind::Bool;
        // Reads the state rather than the parameter, since those listeners may have changed it
        // meanwhile.
        argument.boolValue = isOn;
        onValueChanged.Invoke(argument);
    }
}

// Goes around Set, so the keep-one rule cannot refuse it and the group is not called again.
void Toggle::SwitchedOffByGroup() {
    isOn = false;
    ShowGraphic();
    EventArgument argument;
    argument.kind = EventArgument::Kind::Bool;
    onValueChanged.Invoke(argument);
}

void Toggle::ShowGraphic() const {
    if (Graphic* tick = graphic.get()) {
        if (tick->enabled() != isOn) {
            tick->SetEnabled(isOn);
        }
    }
}

// The checks hold back user input alone; code can still call SetIsOn on a disabled toggle.
void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

// The toggle that came on is left out by address, so it must be the object itself and not a copy.
void ToggleGroup::NotifyToggleOn(const Toggle& on) {
    for (Selectable* other : Selectable::allSelectables()) {
        auto* toggle = dynamic_cast<Toggle*>(other);
        if (toggle != nullptr && toggle != &on && toggle->group.get() == this && toggle->isOn) {
            toggle->SwitchedOffByGroup();
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Selectable* other : Selectable::allSelectables()) {
        const auto* toggle = dynamic_cast<const Toggle*>(other);
        if (toggle != nullptr && toggle->group.get() == this && toggle->isOn) {
            return true;
        }
    }
    return false;
}

void RegisterToggleTypes() {
    RegisterClass<ToggleGroup, Behaviour>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    RegisterClass<Toggle, Selectable>("Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

} // namespace platform
