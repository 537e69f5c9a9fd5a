/*
 * Reads once, at set-up, whether the rating stands at DELAYED, and keeps its object across scene
 * loads so that the answer outlasts the scene it was read in.
 */
#include "gate/RateMeRequest.h"

#include "gate/RateMeStore.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RateMeRequest::Init() {
    MonoSingletonBase::Init();
    platform::DontDestroyOnLoad(sceneObject());
    const RateMeStore* store = RateMeStore::Instance();
    // Without a store the flag is false.
    delayed = store != nullptr && store->State() == WaitPopUp::DELAYED;
}

namespace {
const auto registration =
    platform::RegisterClass<RateMeRequest, MonoSingletonBase>("Tamboro.Tools.RateMeRequest")
        .Field("delayed", &RateMeRequest::delayed);
} // namespace

} // namespace Tamboro::Tools
