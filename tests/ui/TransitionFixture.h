/*
 * Sets up what the transition tests share: a root object carrying the transition, a child cover
 * with an animator, and a state machine whose clips set how long the cover moves. The controller
 * is filled first, then the objects are wired to it, and last a handler is subscribed that appends
 * each raised state and its game time to two lists. The lists grow together, so one index
 * addresses the same raise in both. A test starts a run, steps the engine and compares the lists.
 */
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/files/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui_tests {

using State = Tamboro::Tools::Transition::TransitionState;

/// A transition over the test scenes whose cover closes in 0.5 s and opens in 0.5 s, with every
/// raised state noted with its game time.
class TransitionFixture : public testing_support::EngineFixture {
protected:
    static constexpr float CloseTime = 0.5f;
    static constexpr float OpenTime = 0.5f;

    TransitionFixture() {
        platform::Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR);
        BuildController();
        platform::SceneObject* root = CreateObject("Transition");
        platform::SceneObject* cover = CreateObject("Cover");
        cover->SetParentObject(root);
        cover->AddComponent<platform::Animator>()->controller = &_controller;
        auto* made = root->AddComponent<Tamboro::Tools::Transition>();
        // The trigger names must equal the parameters declared in BuildController, since "Close"
        // is the only way out of the open state and "Open" the only way out of the closed one.
        made->inTrigger.item = cover;
        made->inTrigger.trigger = "Close";
        made->outTrigger.item = cover;
        made->outTrigger.trigger = "Open";
        transition = Tamboro::Tools::Transition::Instance();
        transition->transitionEvent.Subscribe(
            [this](Tamboro::Tools::Transition&, const Tamboro::Tools::TransitionEvent& event) {
                raised.push_back(event.state);
                times.push_back(platform::Time::time());
            });
    }

    /// The time of the first raise of the state; -1 when it was not raised.
    double TimeOf(State state) const {
        for (std::size_t i = 0; i < raised.size(); ++i) {
            if (raised[i] == state) {
                return times[i];
            }
        }
        // Two states that were both missed compare as equal times, so check the raised list before
        // comparing times.
        return -1.0;
    }

    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (platform::Scene* scene : platform::SceneManager::Current().scenes()) {
            names.push_back(scene->name());
        }
        return names;
    }

    Tamboro::Tools::Transition* transition = nullptr;
    std::vector<State> raised;
    std::vector<double> times;

private:
    // Each clip lives in its own heap allocation, so the returned reference and the addresses kept
    // in the states stay valid when _clips grows.
    platform::AnimationClip& Clip(std::string name, float length, bool loop) {
        auto clip = std::make_unique<platform::AnimationClip>();
        clip->SetName(std::move(name));
        clip->length = length;
        clip->loop = loop;
        _clips.push_back(std::move(clip));
        return *_clips.back();
    }

    void BuildController() {
        using platform::AnimatorConditionMode;
        _controller.parameters = {{"Close", platform::AnimatorControllerParameterType::Trigger},
                                  {"Open", platform::AnimatorControllerParameterType::Trigger}};
        platform::AnimatorControllerLayer layer;
        layer.name = "Base Layer";
        layer.defaultState = "open";
        platform::AnimatorState open{"open", nullptr, 1.0f, {}};
        open.transitions.push_back({"closing", {{AnimatorConditionMode::If, "Close", 0.0f}}});
        platform::AnimatorState closing{"closing", &Clip("closing", CloseTime, false), 1.0f, {}};
        // No trigger is named here: the state moves on by itself once its 0.5 s clip has played
        // through.
        closing.transitions.push_back({"closed", {}, true, 1.0f});
        // The looping clip keeps the cover closed for as long as a run needs, until "Open" is
        // triggered.
        platform::AnimatorState closed{"closed", &Clip("closed", 2.0f, true), 1.0f, {}};
        closed.transitions.push_back({"opening", {{AnimatorConditionMode::If, "Open", 0.0f}}});
        platform::AnimatorState opening{"opening", &Clip("opening", OpenTime, false), 1.0f, {}};
        opening.transitions.push_back({"open", {}, true, 1.0f});
        // The list copies the states, so their transitions must be added before this line.
        layer.states = {open, closing, closed, opening};
        _controller.layers.push_back(layer);
    }

    std::vector<std::unique_ptr<platform::AnimationClip>> _clips;
    platform::AnimatorController _controller;
};

} // namespace ui_tests
