/*
 * Fires one event at once when the component starts and, if a delay is set, a second one from a
 * routine.
 */
#include "game/PlayOnStart.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/routine/Routine.h"

namespace Tamboro::ZibboGloomfen {

void RegisterPlayOnStartTypes() {
    platform::RegisterClass<PlayOnStart, platform::Behaviour>("Tamboro.ZibboGloomfen.PlayOnStart")
        .Field("onStart", &PlayOnStart::onStart)
        .Field("delay", &PlayOnStart::delay)
        .Field("onDelay", &PlayOnStart::onDelay);
}

namespace {

platform::Routine FireLater(const PlayOnStart* owner, float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // The owner is a bare pointer read after the wait, so this routine has to run on the owner
    // itself.
    owner->onDelay.Invoke();
}

} // namespace

void PlayOnStart::Start() {
    onStart.Invoke();
    // Zero still goes through the routine, while the default of -1 starts none.
    if (delay >= 0.0f) {
        StartRoutine(FireLater(this, delay));
    }
}

} // namespace Tamboro::ZibboGloomfen
