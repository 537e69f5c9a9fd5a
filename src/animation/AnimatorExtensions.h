#pragma once

#include "platform/animation/Animator.h"
#include "platform/routine/Routine.h"

#include <functional>

namespace Tamboro::Tools {

/// Routines over an animator's states; the caller starts them on a runner of its choice.
class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    /// Reads the length of the layer's current state once, at its first step, and waits that long
    /// in game time. A missing animator ends at once.
    static platform::Routine WaitAnimationEnd(platform::Animator* stateMachine, int layerIndex = 0);
    /// Until `predicate` holds (tested first) or the current state's length, read at the first
    /// step, has passed in game time; checked once per frame.
    static platform::Routine WaitUntilOrAnimationEnd(platform::Animator* stateMachine,
                                                     std::function<bool()> predicate, int layerIndex = 0);
};

} // namespace Tamboro::Tools
