#pragma once

#include "game/TriggerSelection.h"
#include "platform/object/Behaviour.h"

#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Fires one of the game's event lists from a point in an animation: the clip's event calls
/// FireEvent with the index of the record.
class AnimationEvent : public platform::Behaviour {
public:
    std::vector<TriggerSelection> onAnimationEvent;

    AnimationEvent() = default;
    AnimationEvent(const AnimationEvent& other) = default;

    /// Fires the record at the index, clamped to the list; nothing when the list is empty.
    void FireEvent(int index);
};

} // namespace Tamboro::ZibboGloomfen
