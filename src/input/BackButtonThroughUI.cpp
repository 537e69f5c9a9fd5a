/*
 * Turns a back press into a press of buttonExit; with an unset or freed button nothing happens,
 * yet the entry is still used up. Disabling takes the entry off, so presses go to the registers
 * beneath.
 */
#include "input/BackButtonThroughUI.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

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

namespace {
const auto registration =
    platform::RegisterClass<BackButtonThroughUI, IBackButtonRegister>("Tamboro.Tools.BackButtonThroughUI")
        .Field("buttonExit", &BackButtonThroughUI::buttonExit)
        .Operation("ManualResolve", &BackButtonThroughUI::ManualResolve);
} // namespace

} // namespace Tamboro::Tools
