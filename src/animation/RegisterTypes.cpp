/*
 * Runs the registration functions of the input and animation types once, however often it is
 * called. Each type's registration lives beside its class, and this list is what brings them
 * together, so a new registration function needs a line here to take part.
 */
#include "animation/RegisterTypes.h"

#include "animation/TypeRegistrations.h"
#include "input/RegisterTypes.h"

namespace gloomfen::animation {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // The flag goes up before the calls, so a call that comes back here from one of them returns
    // at once instead of starting the list again.
    registered = true;
    input::RegisterTypes();
    Tamboro::Tools::RegisterAnimationAnimationEventTypes();
    Tamboro::Tools::RegisterAnimationClipMinifiedTypes();
    Tamboro::Tools::RegisterAnimationInteractablePrefabTypes();
    Tamboro::Tools::RegisterAnimationMinifiedControllerTypes();
    Tamboro::Tools::RegisterAnimationOnTouchTypes();
    Tamboro::Tools::RegisterAnimationSelectorTypes();
    Tamboro::Tools::RegisterAnimationStateAbleTypes();
    Tamboro::Tools::RegisterAnimationTriggerTypes();
    Tamboro::Tools::RegisterConsequenceTypes();
    Tamboro::Tools::RegisterControllerTypes();
    Tamboro::Tools::RegisterDataEnum_AnimationTypes();
    Tamboro::Tools::RegisterDataEnum_Animation_DelayedTypes();
    Tamboro::Tools::RegisterDataEnum_Animation_RandomDelayedTypes();
    Tamboro::Tools::RegisterGameStatesDatabaseTypes();
    Tamboro::Tools::RegisterInteractionContainerTypes();
    Tamboro::Tools::RegisterInteractionControllerTypes();
    Tamboro::Tools::RegisterRandomStartAnimationTypes();
    Tamboro::Tools::RegisterSelectorTypes();
}

} // namespace gloomfen::animation
