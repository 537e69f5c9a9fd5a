#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/object/Ref.h"
#include "platform/resources/DataAsset.h"

#include <string>
#include <vector>

namespace platform {

/// Parameter types keep the numbers data and trigger records store.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If / IfNot test a bool or trigger; Greater, Less, Equals, NotEqual compare a float or int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A transition to the state named `destination`. It fires when every condition holds and, with
/// `hasExitTime`, once the source state's normalised time reaches `exitTime` (below 1 on a looping
/// state: at that point of any pass). Triggers in its conditions are consumed when it fires. Over
/// `duration` seconds the two states play together and blend.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    /// May be empty: the state then has a length of 0 and animates nothing.
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
};

/// Layers are evaluated in order; a later layer's curves overwrite an earlier one's.
struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// Tested before the current state's own transitions; never lead to the state already playing.
    std::vector<AnimatorStateTransition> anyStateTransitions;

    /// The state's index, or -1.
    int FindState(std::string_view name) const;
};

/// A state machine: its parameters and layers. Shared by every animator that plays it.
class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// Index of the parameter with exactly this name, or -1.
    int FindParameter(std::string_view name) const;
};

} // namespace platform
