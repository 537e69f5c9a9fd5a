/*
 * Registers the AnimationSelector record and its three fields with the platform's reflection under
 * fixed names, so the selector itself carries no behaviour here.
 */
#include "animation/AnimationSelector.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterAnimationSelectorTypes() {
    platform::RegisterRecord<AnimationSelector>("Tamboro.Tools.AnimationSelector")
        .Field("animator", &AnimationSelector::animator)
        .Field("name", &AnimationSelector::name)
        .Field("index", &AnimationSelector::index);
}

} // namespace Tamboro::Tools
