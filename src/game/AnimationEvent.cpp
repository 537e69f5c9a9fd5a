/*
 * Lets an animation clip fire one record of an event list by index, through the operation
 * registered as FireEvent.
 */
#include "game/AnimationEvent.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void AnimationEvent::FireEvent(int index) {
    // With an empty list, last would be -1 and std::clamp would get an upper bound below its lower
    // one.
    if (onAnimationEvent.empty()) {
        return;
    }
    const int last = static_cast<int>(onAnimationEvent.size()) - 1;
    // With three records, index 7 fires record 2 and index -1 fires record 0.
    onAnimationEvent[static_cast<std::size_t>(std::clamp(index, 0, last))].FireEvents();
}

void RegisterAnimationEventTypes() {
    platform::RegisterClass<AnimationEvent, platform::Behaviour>("Tamboro.ZibboGloomfen.AnimationEvent")
        .Field("onAnimationEvent", &AnimationEvent::onAnimationEvent)
        .Operation("FireEvent", &AnimationEvent::FireEvent);
}

} // namespace Tamboro::ZibboGloomfen
