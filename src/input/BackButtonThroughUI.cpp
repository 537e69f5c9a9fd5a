/*
 * Turns a back press into a press of the assigned button, and drops its stack entry when resolved
 * by hand or disabled.
 */
#include "input/BackButtonThroughUI.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

// With no button assigned this does nothing, though ManualResolve still leaves the stack.
void BackButtonThroughUI::ToResolve() {
    if (platform::Button* button = buttonExit.get()) {
        button->Press();
    }
}

void BackButtonThroughUI::ManualResolve() {
    ToResolve();
    RemoveFromStack();
}

void BackButtonThroughUI::OnDisable() {
    RemoveFromStack();
}

void RegisterBackButtonThroughUITypes() {
    platform::RegisterClass<BackButtonThroughUI, IBackButtonRegister>("Tamboro.Tools.BackButtonThroughUI")
        .Field("buttonExit", &BackButtonThroughUI::buttonExit)
        .Operation("ManualResolve", &BackButtonThroughUI::ManualResolve);
}

} // namespace Tamboro::Tools
