/*
 * Copies the delayed state of RateMeStore into a flag on an object that outlives scene loads. The
 * flag is read once, in Init, and is false when no store exists then.
 */
#include "gate/RateMeRequest.h"

#include "gate/RateMeStore.h"
#include "gate/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RateMeRequest::Init() {
    MonoSingletonBase::Init();
    platform::DontDestroyOnLoad(sceneObject());
    const RateMeStore* store = RateMeStore::Instance();
    delayed = store != nullptr && store->State() == WaitPopUp::DELAYED;
}

void RegisterRateMeRequestTypes() {
    platform::RegisterClass<RateMeRequest, MonoSingletonBase>("Tamboro.Tools.RateMeRequest")
        .Field("delayed", &RateMeRequest::delayed);
}

} // namespace Tamboro::Tools
