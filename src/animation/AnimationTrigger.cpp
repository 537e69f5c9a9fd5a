/*
 * Registers the trigger record and its enum for reflection, and sends each firing to one of the
 * three inherited Play forms according to typeClass.
 */
#include "animation/AnimationTrigger.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterAnimationTriggerTypes() {
    platform::RegisterEnum<TypeTrigger>("Tamboro.Tools.TypeTrigger", {{"Trigger", TypeTrigger::Trigger},
                                                                      {"Delayed", TypeTrigger::Delayed},
                                                                      {"MinMax", TypeTrigger::MinMax}});
    platform::RegisterRecord<AnimationTrigger, DataEnum_Animation_RandomDelayed>(
        "Tamboro.Tools.AnimationTrigger")
        .Field("typeClass", &AnimationTrigger::typeClass);
}

void AnimationTrigger::Play() {
    // The Play forms hide one another rather than override, so the qualified names choose the
    // form. A typeClass outside the enum fires immediately.
    switch (typeClass) {
    case TypeTrigger::MinMax:
        DataEnum_Animation_RandomDelayed::Play();
        break;
    case TypeTrigger::Delayed:
        DataEnum_Animation_Delayed::Play();
        break;
    default:
        DataEnum_Animation::Play();
        break;
    }
}

} // namespace Tamboro::Tools
