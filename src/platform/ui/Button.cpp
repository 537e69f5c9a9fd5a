/*
 * Turns a pointer click, a submit or a call by name from scene data into one run of the onClick
 * list.
 */
#include "platform/ui/Button.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void Button::Press() {
    // The check sits here because the handlers and the registered operation share this path.
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Press();
}

void RegisterButtonTypes() {
    RegisterClass<Button, Selectable>("Button")
        .Field("onClick", &Button::onClick)
        .Operation("Press", &Button::Press);
}

} // namespace platform
