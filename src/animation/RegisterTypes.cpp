#include "animation/RegisterTypes.h"

#include "animation/TypeRegistrations.h"
#include "input/RegisterTypes.h"

namespace gloomfen::animation {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    input::RegisterTypes();
    Tamboro::Tools::RegisterAnimationSelectorTypes();
    Tamboro::Tools::RegisterAnimationTriggerTypes();
    Tamboro::Tools::RegisterConsequenceTypes();
    Tamboro::Tools::RegisterControllerTypes();
    Tamboro::Tools::RegisterDataEnum_AnimationTypes();
    Tamboro::Tools::RegisterDataEnum_Animation_DelayedTypes();
    Tamboro::Tools::RegisterDataEnum_Animation_RandomDelayedTypes();
    Tamboro::Tools::RegisterAnimationInteractablePrefabTypes();
    Tamboro::Tools::RegisterInteractionContainerTypes();
    Tamboro::Tools::RegisterInteractionControllerTypes();
    Tamboro::Tools::RegisterRandomStartAnimationTypes();
    Tamboro::Tools::RegisterSelectorTypes();
}

} // namespace gloomfen::animation
