/*
 * Dispatches a firing to one of three inherited forms, picked by typeClass, and registers the enum
 * and the record for data. The inherited Play methods are not virtual, so the form is chosen by
 * qualified calls.
 */
#include "animation/AnimationTrigger.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {

const auto typeRegistration = platform::RegisterEnum<TypeTrigger>(
    "Tamboro.Tools.TypeTrigger",
    {{"Trigger", TypeTrigger::Trigger}, {"Delayed", TypeTrigger::Delayed}, {"MinMax", TypeTrigger::MinMax}});
const auto registration = platform::RegisterRecord<AnimationTrigger, DataEnum_Animation_RandomDelayed>(
                              "Tamboro.Tools.AnimationTrigger")
                              .Field("typeClass", &AnimationTrigger::typeClass);

} // namespace

void AnimationTrigger::Play() {
    switch (typeClass) {
    case TypeTrigger::MinMax:
        DataEnum_Animation_RandomDelayed::Play();
        break;
    case TypeTrigger::Delayed:
        DataEnum_Animation_Delayed::Play();
        break;
    // Trigger lands here, and so does a stored number outside the enum.
    default:
        DataEnum_Animation::Play();
        break;
    }
}

} // namespace Tamboro::Tools
