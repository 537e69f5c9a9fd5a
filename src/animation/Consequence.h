#pragma once

#include "platform/animation/Animator.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One direct effect on a state machine or on objects.
struct Consequence {
    enum class Etype {
        AnimatorTrigger = 0,
        AnimatorToPlay = 1,
        AnimatorBoolean = 2,
        GameobjectToEnable = 3,
        GameobjectToDisable = 4
    };

    Etype _type = Etype::AnimatorTrigger;
    std::vector<platform::Ref<platform::SceneObject>> _gameObjects;
    std::string _name;
    platform::Ref<platform::Animator> _animator;
    bool _boolValue = false;

    /// Sets the trigger `_name`, plays the state `_name`, sets the boolean `_name`, or shows or
    /// hides every present object; absent targets are skipped.
    void Resolve() const;
};

} // namespace Tamboro::Tools
