#include "platform/animation/AnimatorController.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {
namespace {

const auto registration = RegisterClass<AnimatorController, DataAsset>("AnimatorController");
const auto typeRegistration = RegisterEnum<AnimatorControllerParameterType>(
    "AnimatorControllerParameterType", {{"Float", AnimatorControllerParameterType::Float},
                                        {"Int", AnimatorControllerParameterType::Int},
                                        {"Bool", AnimatorControllerParameterType::Bool},
                                        {"Trigger", AnimatorControllerParameterType::Trigger}});

} // namespace

int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace platform
