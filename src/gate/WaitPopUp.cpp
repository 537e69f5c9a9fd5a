/*
 * Turns the device date into one sortable number and names the rating states to data.
 */
#include "gate/WaitPopUp.h"

#include "gate/TypeRegistrations.h"
#include "platform/device/LocalClock.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

int PackedToday() {
    const platform::LocalDateTime today = platform::LocalClock::Now();
    // Day 60 of 2024 gives 2024060. Days stay below 1000, so later dates are larger, but across a
    // new year the difference is not a day count.
    return today.year * 1000 + today.dayOfYear;
}

void RegisterWaitPopUpTypes() {
    platform::RegisterEnum<WaitPopUp>(
        "Tamboro.Tools.WaitPopUp",
        {{"FIRST", WaitPopUp::FIRST}, {"DELAYED", WaitPopUp::DELAYED}, {"NEVER", WaitPopUp::NEVER}});
}

} // namespace Tamboro::Tools
