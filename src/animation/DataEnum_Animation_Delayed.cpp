/*
 * Fires a record late or writes its delay as a value, depending on the parameter type that Init
 * resolves. PlayAfter is also the timer path for the random-delayed record.
 */
#include "animation/DataEnum_Animation_Delayed.h"

#include "animation/TypeRegistrations.h"
#include "core/CoroutineHolder.h"
#include "core/GameActions.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterDataEnum_Animation_DelayedTypes() {
    platform::RegisterRecord<DataEnum_Animation_Delayed, DataEnum_Animation>(
        "Tamboro.Tools.DataEnum_Animation_Delayed")
        .Field("delay", &DataEnum_Animation_Delayed::delay);
}

void DataEnum_Animation_Delayed::Play() {
    Init();
    // This test must follow Init, which may replace the stored type.
    if (type == static_cast<int>(platform::AnimatorControllerParameterType::Trigger)) {
        PlayAfter(delay);
    } else {
        DataEnum_Animation::Play(item.get(), animator.get(), trigger, forceEnabled, type, delay);
    }
}

void DataEnum_Animation_Delayed::PlayAfter(float seconds) const {
    // Only the base record's fields travel with the timer: the delay has been taken already.
    DataEnum_Animation record =
        static_cast<const DataEnum_Animation&>(*this); // NOLINT(cppcoreguidelines-slicing)
    // The copy carries init as already true, so the timed Play does not resolve the name again.
    // The lambda is mutable because Play is not const.
    CoroutineHolder::HoldCoroutine(
        GameActions::Timer(seconds, [record]() mutable { record.DataEnum_Animation::Play(); }));
}

} // namespace Tamboro::Tools
