/*
 * Packs the device's current date into one sortable integer and registers the rating states by
 * name.
 */
#include "gate/WaitPopUp.h"

#include "platform/device/LocalClock.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

int PackedToday() {
    const platform::LocalDateTime today = platform::LocalClock::Now();
    // Day 45 of 2024 gives 2024045; a single clock reading keeps year and day consistent at
    // midnight.
    return today.year * 1000 + today.dayOfYear;
}

namespace {
const auto registration = platform::RegisterEnum<WaitPopUp>(
    "Tamboro.Tools.WaitPopUp",
    {{"FIRST", WaitPopUp::FIRST}, {"DELAYED", WaitPopUp::DELAYED}, {"NEVER", WaitPopUp::NEVER}});
} // namespace

} // namespace Tamboro::Tools
