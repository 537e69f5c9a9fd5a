/*
 * Fires the selectors of a list, all in order or one by index, and registers both operations by
 * name.
 */
#include "animation/AnimationEvent.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::Tools {

void AnimationEvent::FireAll() {
    for (Selector& selector : onAnimationEvent) {
        selector.Fire();
    }
}

void AnimationEvent::FireEvent(int index) {
    if (onAnimationEvent.empty()) {
        return;
    }
    // The list is not empty here, so the clamp's range is valid. With three selectors, 7 fires the
    // last and -1 the first.
    const int last = static_cast<int>(onAnimationEvent.size()) - 1;
    onAnimationEvent[static_cast<std::size_t>(std::clamp(index, 0, last))].Fire();
}

void RegisterAnimationAnimationEventTypes() {
    platform::RegisterClass<AnimationEvent, platform::Behaviour>("Tamboro.Tools.AnimationEvent")
        .Field("onAnimationEvent", &AnimationEvent::onAnimationEvent)
        .Operation("FireAll", &AnimationEvent::FireAll)
        .Operation("FireEvent", &AnimationEvent::FireEvent);
}

} // namespace Tamboro::Tools
