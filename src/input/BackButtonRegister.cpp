/*
 * Resolves a back press through a callback or by deactivating a list of objects, and lets code do
 * the same by hand.
 */
#include "input/BackButtonRegister.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void BackButtonRegister::ToResolve() {
    // The callback replaces the default: toRegister is left untouched when one is set.
    if (backCallback) {
        backCallback();
        return;
    }
    for (const auto& object : toRegister) {
        if (object) {
            object->SetActive(false);
        }
    }
}

// Resolves first, then gives up the stack entry, so a later press does not resolve it again.
void BackButtonRegister::ManualResolve() {
    ToResolve();
    UnRegister();
}

void BackButtonRegister::UnRegister() {
    RemoveFromStack();
}

void RegisterBackButtonRegisterTypes() {
    platform::RegisterClass<BackButtonRegister, IBackButtonRegister>("Tamboro.Tools.BackButtonRegister")
        .Field("toRegister", &BackButtonRegister::toRegister)
        .Operation("ManualResolve", &BackButtonRegister::ManualResolve)
        .Operation("UnRegister", &BackButtonRegister::UnRegister);
}

} // namespace Tamboro::Tools
