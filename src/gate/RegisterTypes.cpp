/*
 * Runs the registration functions of the ui folder and of this one, a single time however often
 * RegisterTypes is called.
 */
#include "gate/RegisterTypes.h"

#include "gate/TypeRegistrations.h"
#include "ui/RegisterTypes.h"

namespace gloomfen::gate {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so that a call coming back here while they run returns at once
    // instead of registering everything again.
    registered = true;
    ui::RegisterTypes();
    Tamboro::Tools::RegisterInfoMenuTypes();
    Tamboro::Tools::RegisterLaunchLinkTypes();
    Tamboro::Tools::RegisterParentalCheckManagerTypes();
    Tamboro::Tools::RegisterPrintTypes();
    Tamboro::Tools::RegisterRateMeCallerTypes();
    Tamboro::Tools::RegisterRateMeRequestTypes();
    Tamboro::Tools::RegisterRateMeStoreTypes();
    Tamboro::Tools::RegisterRateMeTypes();
    Tamboro::Tools::RegisterRateMe_LinkerTypes();
    Tamboro::Tools::RegisterRequestRateMeBySessionCountTypes();
    Tamboro::Tools::RegisterSendMailTypes();
    Tamboro::Tools::RegisterWaitPopUpTypes();
}

} // namespace gloomfen::gate
