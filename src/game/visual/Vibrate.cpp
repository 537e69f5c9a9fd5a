/*
 * Repeats the platform's short vibration from a routine on the shared holder; the static Run gets
 * its time as an argument and touches no component.
 */
#include "game/visual/Vibrate.h"

#include "core/CoroutineHolder.h"
#include "game/TypeRegistrations.h"
#include "platform/device/Vibration.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

namespace Tamboro::Tools {

// The given time is stored, so later calls without an argument reuse it.
void Vibrate::Vibration(float time) {
    timeVibration = time;
    Vibration();
}

void Vibrate::Vibration() {
    CoroutineHolder::HoldCoroutine(Run(timeVibration));
}

platform::Routine Vibrate::Run(float time) {
    float left = time;
    do {
        platform::Vibration::Vibrate();
        co_await platform::WaitForNextFrame{};
        left -= platform::Time::deltaTime();
    } while (left >= 0.0f);
}

namespace {
// Event lists call the form that takes the stored time.
void (Vibrate::*const vibrateStored)() = &Vibrate::Vibration;
} // namespace

void RegisterVibrateTypes() {
    platform::RegisterClass<Vibrate, platform::Behaviour>("Tamboro.Tools.Vibrate")
        .Field("timeVibration", &Vibrate::timeVibration)
        .Operation("Vibration", vibrateStored);
}

} // namespace Tamboro::Tools
