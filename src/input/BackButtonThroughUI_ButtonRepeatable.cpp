/*
 * Turns a back press into the press, release and leave events of a repeatable button, then leaves
 * the stack when resolved by hand or disabled.
 */
#include "input/BackButtonThroughUI_ButtonRepeatable.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

// Fires the event lists directly rather than the pointer handlers, so the button's delay, its
// interactable check and its pressed state play no part. The flags are independent and the order
// is fixed: down, up, exit. With all of them false, the default, nothing fires.
void BackButtonThroughUI_ButtonRepeatable::ToResolve() {
    ButtonRepeatable* button = buttonExit.get();
    if (button == nullptr) {
        return;
    }
    if (callOnPointerDown) {
        button->onPointerDown.Invoke();
    }
    if (callOnPointerUp) {
        button->onPointerUp.Invoke();
    }
    if (callOnPointerExit) {
        button->onPointerExit.Invoke();
    }
}

void BackButtonThroughUI_ButtonRepeatable::ManualResolve() {
    ToResolve();
    RemoveFromStack();
}

void BackButtonThroughUI_ButtonRepeatable::OnDisable() {
    RemoveFromStack();
}

void RegisterBackButtonThroughUI_ButtonRepeatableTypes() {
    platform::RegisterClass<BackButtonThroughUI_ButtonRepeatable, IBackButtonRegister>(
        "Tamboro.Tools.BackButtonThroughUI_ButtonRepeatable")
        .Field("buttonExit", &BackButtonThroughUI_ButtonRepeatable::buttonExit)
        .Field("callOnPointerDown", &BackButtonThroughUI_ButtonRepeatable::callOnPointerDown)
        .Field("callOnPointerUp", &BackButtonThroughUI_ButtonRepeatable::callOnPointerUp)
        .Field("callOnPointerExit", &BackButtonThroughUI_ButtonRepeatable::callOnPointerExit)
        .Operation("ManualResolve", &BackButtonThroughUI_ButtonRepeatable::ManualResolve);
}

} // namespace Tamboro::Tools
