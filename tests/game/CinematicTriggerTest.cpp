/*
 * Checks when a cinematic trigger launches its selections: once as it starts, or each time the
 * transition cover has opened. The fixture builds an interaction whose "tell" entry raises a
 * counter, and a selection that points at it. A trigger made with that selection therefore shows
 * each launch as one step of the counter.
 */
#include "game/CinematicTrigger.h"

#include "game/TriggerInteraction.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <gtest/gtest.h>

namespace Tamboro::ZibboGloomfen {
namespace {

using State = Tools::Transition::TransitionState;

class CinematicTriggerTest : public testing_support::EngineFixture {
protected:
    CinematicTriggerTest() {
        auto* interaction = CreateObject("Narrator")->AddComponent<TriggerInteraction>();
        TriggerInteraction::Tuple tuple;
        tuple.idTriggerType = "tell";
        interaction->interactions.push_back(tuple);
        // Listeners do not survive a copy, so added in place.
        interaction->interactions.back().events.AddListener([this] { ++told; });
        story.from = interaction;
        story.triggerSelected = {"tell"};
    }

    CinematicTrigger* Make(CinematicTrigger::LaunchType type) {
        platform::SceneObject* object = CreateObject("Cinematic");
        auto* trigger = object->AddComponent<CinematicTrigger>();
        // Type and selections are set before the first frame, so they are in place when the
        // trigger starts.
        trigger->typeLaunch = type;
        trigger->onAwake = {story};
        return trigger;
    }

    TriggerSelection story;
    int told = 0;
};

TEST_F(CinematicTriggerTest, AnAwakeTriggerFiresWhenItStarts) {
    Make(CinematicTrigger::LaunchType::Awake);
    EXPECT_EQ(told, 0);
    StepFrames(1);
    EXPECT_EQ(told, 1);
    StepFrames(5);
    EXPECT_EQ(told, 1);
}

TEST_F(CinematicTriggerTest, ATransitionTriggerFiresEachTimeTheCoverHasOpenedWhileItLives) {
    CinematicTrigger* trigger = Make(CinematicTrigger::LaunchType::Transition);
    // The trigger has to be started before the transition runs, or it could miss the opening.
    StepFrames(1);
    Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    // -1 means not seen yet, so only the counter's value at the first Opening event is kept.
    int toldWhileOpening = -1;
    transition->transitionEvent.Subscribe([&](Tools::Transition&, const Tools::TransitionEvent& event) {
        if (event.state == State::Opening && toldWhileOpening < 0) {
            toldWhileOpening = told;
        }
    });
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    // Long enough for the cover to close and open again completely, as no hold time is asked for.
    StepSeconds(3.0f);
    EXPECT_EQ(toldWhileOpening, 0) << "not before the cover has opened";
    EXPECT_EQ(told, 1);
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(told, 2);

    // Removes the component alone. If it still listened after the next frame, the last transition
    // would raise the counter to 3.
    world().Destroy(trigger);
    StepFrames(1);
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
