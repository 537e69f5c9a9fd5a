#pragma once

#include "platform/animation/Animator.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

/// Names one animation state of a state machine, for data that wants to point at one.
struct AnimationSelector {
    platform::Ref<platform::Animator> animator;
    std::string name;
    int index = 0;
};

} // namespace Tamboro::Tools
