/*
 * Registers the controller's enums, records and asset class with the reflection registry, and
 * finds states and parameters by name. Destinations, default states and condition parameters are
 * stored as names; Animator resolves them to indices through the two lookups when it binds a
 * controller. The registrations run during static initialisation from top to bottom, so a type
 * from this group is registered before the records whose fields hold it.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {
namespace {

// Pairs each name with its enumerator, not its position, because the numbers have gaps: Trigger is
// 9, not 3.
const auto typeRegistration = RegisterEnum<AnimatorControllerParameterType>(
    "AnimatorControllerParameterType", {{"Float", AnimatorControllerParameterType::Float},
                                        {"Int", AnimatorControllerParameterType::Int},
                                        {"Bool", AnimatorControllerParameterType::Bool},
                                        {"Trigger", AnimatorControllerParameterType::Trigger}});
const auto modeRegistration = RegisterEnum<AnimatorConditionMode>(
    "AnimatorConditionMode", {{"If", AnimatorConditionMode::If},
                              {"IfNot", AnimatorConditionMode::IfNot},
                              {"Greater", AnimatorConditionMode::Greater},
                              {"Less", AnimatorConditionMode::Less},
                              {"Equals", AnimatorConditionMode::Equals},
                              {"NotEqual", AnimatorConditionMode::NotEqual}});
// All three defaults are registered whatever the type is. Binding copies them all, and a Float
// parameter, for example, then uses defaultFloat.
const auto parameterRegistration = RegisterRecord<AnimatorControllerParameter>("AnimatorControllerParameter")
                                       .Field("name", &AnimatorControllerParameter::name)
                                       .Field("type", &AnimatorControllerParameter::type)
                                       .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
                                       .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
                                       .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
// The threshold matters to the four comparing modes only; If and IfNot ignore it.
const auto conditionRegistration = RegisterRecord<AnimatorCondition>("AnimatorCondition")
                                       .Field("mode", &AnimatorCondition::mode)
                                       .Field("parameter", &AnimatorCondition::parameter)
                                       .Field("threshold", &AnimatorCondition::threshold);
// The destination is a plain name that nothing checks here; an unknown one is reported when an
// animator binds the controller.
const auto transitionRegistration = RegisterRecord<AnimatorStateTransition>("AnimatorStateTransition")
                                        .Field("destination", &AnimatorStateTransition::destination)
                                        .Field("conditions", &AnimatorStateTransition::conditions)
                                        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
                                        .Field("exitTime", &AnimatorStateTransition::exitTime)
                                        .Field("duration", &AnimatorStateTransition::duration);
const auto stateRegistration = RegisterRecord<AnimatorState>("AnimatorState")
                                   .Field("name", &AnimatorState::name)
                                   .Field("clip", &AnimatorState::clip)
                                   .Field("speed", &AnimatorState::speed)
                                   .Field("transitions", &AnimatorState::transitions);
const auto layerRegistration =
    RegisterRecord<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
const auto registration = RegisterClass<AnimatorController, DataAsset>("AnimatorController")
                              .Field("parameters", &AnimatorController::parameters)
                              .Field("layers", &AnimatorController::layers);

} // namespace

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
