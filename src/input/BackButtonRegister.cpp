/*
 * Runs the same close for a back press and for a manual call; the manual path has to leave the
 * stack itself, since a press has already popped the register.
 */
#include "input/BackButtonRegister.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void BackButtonRegister::ToResolve() {
    if (backCallback) {
        backCallback();
        return;
    }
    for (const auto& object : toRegister) {
        // An entry whose object was freed reads null and is skipped.
        if (object) {
            object->SetActive(false);
        }
    }
}

void BackButtonRegister::ManualResolve() {
    ToResolve();
    UnRegister();
}

void BackButtonRegister::UnRegister() {
    RemoveFromStack();
}

namespace {
const auto registration =
    platform::RegisterClass<BackButtonRegister, IBackButtonRegister>("Tamboro.Tools.BackButtonRegister")
        .Field("toRegister", &BackButtonRegister::toRegister)
        .Operation("ManualResolve", &BackButtonRegister::ManualResolve)
        .Operation("UnRegister", &BackButtonRegister::UnRegister);
} // namespace

} // namespace Tamboro::Tools
