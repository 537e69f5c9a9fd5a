#pragma once

#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"

#include <memory>

namespace animation_tests {

/// A scene object with an animator whose controller has one parameter of each type.
class TriggerFixture : public testing_support::EngineFixture {
protected:
    TriggerFixture() {
        _controller.SetName("ghost");
        _controller.parameters = {{"Speed", platform::AnimatorControllerParameterType::Float},
                                  {"Mood", platform::AnimatorControllerParameterType::Int},
                                  {"Shown", platform::AnimatorControllerParameterType::Bool},
                                  {"Reveal", platform::AnimatorControllerParameterType::Trigger}};
        platform::AnimatorControllerLayer layer;
        layer.states.push_back({"idle", nullptr, 1.0f, {}});
        _controller.layers.push_back(layer);
        ghost = CreateObject("Ghost");
        animator = ghost->AddComponent<platform::Animator>();
        animator->controller = &_controller;
    }

    platform::SceneObject* ghost = nullptr;
    platform::Animator* animator = nullptr;

private:
    platform::AnimatorController _controller;
};

/// Runs routines on its own object, as any component may.
class Runner : public platform::Behaviour {};

} // namespace animation_tests
