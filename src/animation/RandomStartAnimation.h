#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Starts the object's looping animation at a random point, so many copies run out of step.
class RandomStartAnimation : public platform::Behaviour {
public:
    bool PlayOnWake = true;

    void OnEnable() override;
    /// The animator's current state of layer 0 again, at a normalised time in [0.1, 1]; or the
    /// one-clip player's clip at a time in [0, its length]; or nothing.
    void PlayCurrentAnimationAtRandomTime();
};

} // namespace Tamboro::Tools
