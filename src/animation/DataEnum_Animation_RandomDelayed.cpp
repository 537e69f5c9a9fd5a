/*
 * Draws a number between delay and maxDelay for each firing and uses it as the wait for a trigger
 * parameter or as the value for other types.
 */
#include "animation/DataEnum_Animation_RandomDelayed.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

namespace Tamboro::Tools {

void RegisterDataEnum_Animation_RandomDelayedTypes() {
    platform::RegisterRecord<DataEnum_Animation_RandomDelayed, DataEnum_Animation_Delayed>(
        "Tamboro.Tools.DataEnum_Animation_RandomDelayed")
        .Field("maxDelay", &DataEnum_Animation_RandomDelayed::maxDelay);
}

void DataEnum_Animation_RandomDelayed::Play() {
    Init();
    // Drawn anew on each call and not stored, so delay and maxDelay keep their range for the next
    // firing.
    const float drawn = platform::Random::Range(delay, maxDelay);
    if (type == static_cast<int>(platform::AnimatorControllerParameterType::Trigger)) {
        PlayAfter(drawn);
    } else {
        DataEnum_Animation::Play(item.get(), animator.get(), trigger, forceEnabled, type, drawn);
    }
}

} // namespace Tamboro::Tools
