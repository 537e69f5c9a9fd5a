/*
 * Swaps a group of objects between hidden and shown: enabling and Reload hide them, resolving
 * shows them. SetAll does the switching for all three and skips empty references.
 */
#include "input/BackButtonReverseRegister.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void BackButtonReverseRegister::SetAll(bool active) {
    for (const auto& object : toRegister) {
        if (object) {
            object->SetActive(active);
        }
    }
}

// The base part runs as well, since this override would otherwise replace it.
void BackButtonReverseRegister::OnEnable() {
    IBackButtonRegister::OnEnable();
    SetAll(false);
}

void BackButtonReverseRegister::ToResolve() {
    SetAll(true);
}

void BackButtonReverseRegister::ManualResolve() {
    ToResolve();
    RemoveFromStack();
}

// Arms the handler again without a disable and enable: it hides the objects and puts itself back
// on the stack.
void BackButtonReverseRegister::Reload() {
    SetAll(false);
    PushOnStack();
}

void RegisterBackButtonReverseRegisterTypes() {
    platform::RegisterClass<BackButtonReverseRegister, IBackButtonRegister>(
        "Tamboro.Tools.BackButtonReverseRegister")
        .Field("toRegister", &BackButtonReverseRegister::toRegister)
        .Operation("ManualResolve", &BackButtonReverseRegister::ManualResolve)
        .Operation("Reload", &BackButtonReverseRegister::Reload);
}

} // namespace Tamboro::Tools
