/*
 * Keeps itself on the back stack: a press pops it before ToResolve, which pushes it again, so
 * registers beneath it get no press until it is disabled.
 */
#include "input/BackButtonCatcher.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void BackButtonCatcher::ToResolve() {
    PushOnStack();
}

void BackButtonCatcher::ManualResolve() {
    ToResolve();
}

void BackButtonCatcher::OnDisable() {
    RemoveFromStack();
}

namespace {
const auto registration =
    platform::RegisterClass<BackButtonCatcher, IBackButtonRegister>("Tamboro.Tools.BackButtonCatcher")
        .Operation("ManualResolve", &BackButtonCatcher::ManualResolve);
} // namespace

} // namespace Tamboro::Tools
