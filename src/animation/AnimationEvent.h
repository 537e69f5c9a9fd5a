#pragma once

#include "animation/Selector.h"
#include "platform/object/Behaviour.h"

#include <vector>

namespace Tamboro::Tools {

/// Fires selectors from points in an animation clip: the clip's events call FireAll or FireEvent
/// by name.
class AnimationEvent : public platform::Behaviour {
public:
    std::vector<Selector> onAnimationEvent;

    AnimationEvent() = default;
    AnimationEvent(const AnimationEvent& other) = default;

    void FireAll();
    /// Fires the selector at the index clamped to the list; nothing when the list is empty.
    void FireEvent(int index);
};

} // namespace Tamboro::Tools
