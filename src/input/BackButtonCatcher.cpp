/*
 * Pushes itself onto the back stack again whenever it is resolved, and leaves the stack when
 * disabled.
 */
#include "input/BackButtonCatcher.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void BackButtonCatcher::ToResolve() {
    PushOnStack();
}

// Keeps its place on the stack, unlike the manual resolve of the other back handlers.
void BackButtonCatcher::ManualResolve() {
    ToResolve();
}

void BackButtonCatcher::OnDisable() {
    RemoveFromStack();
}

void RegisterBackButtonCatcherTypes() {
    platform::RegisterClass<BackButtonCatcher, IBackButtonRegister>("Tamboro.Tools.BackButtonCatcher")
        .Operation("ManualResolve", &BackButtonCatcher::ManualResolve);
}

} // namespace Tamboro::Tools
