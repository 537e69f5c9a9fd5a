#include "platform/animation/AnimatorController.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterAnimatorControllerTypes() {
    RegisterEnum<AnimatorControllerParameterType>("AnimatorControllerParameterType",
                                                  {{"Float", AnimatorControllerParameterType::Float},
                                                   {"Int", AnimatorControllerParameterType::Int},
                                                   {"Bool", AnimatorControllerParameterType::Bool},
                                                   {"Trigger", AnimatorControllerParameterType::Trigger}});
    RegisterEnum<AnimatorConditionMode>("AnimatorConditionMode",
                                        {{"If", AnimatorConditionMode::If},
                                         {"IfNot", AnimatorConditionMode::IfNot},
                                         {"Greater", AnimatorConditionMode::Greater},
                                         {"Less", AnimatorConditionMode::Less},
                                         {"Equals", AnimatorConditionMode::Equals},
                                         {"NotEqual", AnimatorConditionMode::NotEqual}});
    RegisterRecord<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    RegisterRecord<AnimatorCondition>("AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    RegisterRecord<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration);
    RegisterRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
    RegisterRecord<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
    RegisterClass<AnimatorController, DataAsset>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

// Exact, case-sensitive search from the front. Of two states with the same name the first is
// found, and an empty list gives -1. Animator uses the index for its own state list too, so the
// order of states must not change while the controller is bound.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first match wins here too: with "Speed" and "Jump" in that order, "Jump" gives 1. Animator
// repeats this scan at every get or set by name, so its cost grows with the number of parameters.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace platform
