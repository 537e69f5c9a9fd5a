/*
 * Advances a stored counter at each Awake until it reaches the limit, then asks RateMeStore for a
 * rating.
 */
#include "gate/RequestRateMeBySessionCount.h"

#include "gate/RateMeStore.h"
#include "gate/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/storage/Preferences.h"

namespace Tamboro::Tools {

void RequestRateMeBySessionCount::Awake() {
    auto& preferences = platform::Preferences::Current();
    // A negative stored count is read as 0. With the limit at 3, the first three runs store 1, 2
    // and 3, and the fourth asks.
    const int count = std::max(0, preferences.GetInt(KEY, 0));
    if (count < sessionCountBeforeRequest) {
        preferences.SetInt(KEY, count + 1);
        preferences.Save();
        return;
    }
    // The count is not raised here, so later runs ask again.
    if (RateMeStore* store = RateMeStore::Instance()) {
        store->AskRateMe();
    }
}

void RegisterRequestRateMeBySessionCountTypes() {
    platform::RegisterClass<RequestRateMeBySessionCount, platform::Behaviour>(
        "Tamboro.Tools.RequestRateMeBySessionCount")
        .Field("sessionCountBeforeRequest", &RequestRateMeBySessionCount::sessionCountBeforeRequest);
}

} // namespace Tamboro::Tools
