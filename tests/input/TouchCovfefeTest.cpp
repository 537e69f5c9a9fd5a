/*
 * Checks short effects that swing, pulse or shift an object and then put it back. The tests step a
 * counted number of frames and compare the transform with the wave functions Bounce and
 * FullControle, or with numbers worked by hand. An effect takes its first step inside StartCase,
 * so after k more frames k + 1 steps have elapsed. Different kinds run side by side, while
 * starting a kind again replaces its earlier run.
 */
#include "input/TouchCovfefe.h"

#include "platform/object/SceneObject.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::TouchCovfefe;
using Movement = TouchCovfefe::EMovement;

class TouchCovfefeTest : public testing_support::EngineFixture {
protected:
    TouchCovfefe* Make(glm::vec3 position = {0.0f, 0.0f, 0.0f}) {
        auto* object = CreateObject("spot");
        object->transform().SetLocalPosition(position);
        auto* feedback = object->AddComponent<TouchCovfefe>();
        return feedback;
    }
    // Scale and translation take their target from the pair max, and rotation takes its angle from
    // maxF, so a test fills only the one its movement uses.
    static TouchCovfefe::Data Effect(Movement movement, float time, int m, glm::vec2 max = {},
                                     float maxF = 0.0f) {
        TouchCovfefe::Data data;
        data.movement = movement;
        data.time = time;
        data.movementQt = m;
        data.valueMax = max;
        data.valueMaxF = maxF;
        return data;
    }
};

// Angles above 180 are turned negative, 350 becoming -10, so that the absolute value measures the
// distance from rest on either side.
float Angle(const TouchCovfefe& feedback) {
    const float z = feedback.transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST_F(TouchCovfefeTest, ASwingStartsNearItsAngleShrinksAndEndsExactlyWhereItBegan) {
    TouchCovfefe* feedback = Make();
    StepFrames(1);
    feedback->StartCase(Effect(Movement::rotation, 1.0f, 3, {}, 20.0f));
    // The first step is inside the start: n = 1/60.
    EXPECT_NEAR(Angle(*feedback), TouchCovfefe::Bounce(0.0f, 20.0f, Step, 3), 1e-3f);
    // After one step the decay leaves 20 * 2.7^(-1/12), about 18.4 degrees, and the cosine is
    // still close to 1.
    EXPECT_GT(Angle(*feedback), 18.0f);
    float largestLate = 0.0f;
    for (int frame = 1; frame < 60; ++frame) {
        StepFrames(1);
        // From frame 41 on at least 42 steps have elapsed, so n is 0.7 or more and the swing is at
        // most 20 * 2.7^(-3.5), about 0.6 degrees.
        if (frame > 40) {
            largestLate = std::max(largestLate, std::abs(Angle(*feedback)));
        }
    }
    EXPECT_LT(largestLate, 2.0f);
    // Sixty steps of 1/60 add up to about a second; the step that passes it restores the angle.
    StepFrames(2);
    // Exact equality is intended: the last step writes back the stored angle instead of a nearly
    // faded wave.
    EXPECT_EQ(Angle(*feedback), 0.0f);
}

TEST_F(TouchCovfefeTest, WaveShapesAtKnownTimes) {
    // sin(2 * 0.25 * pi * 1) = 1: the scale is the initial plus three quarters of the way.
    EXPECT_NEAR(TouchCovfefe::FullControle(1.0f, 1.4f, 0.25f, 1), 1.0f + 0.75f * 0.4f, 1e-6f);
    // The sine is zero at both ends, so a pulse starts and finishes at the initial scale.
    EXPECT_NEAR(TouchCovfefe::FullControle(1.0f, 1.4f, 0.0f, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(TouchCovfefe::FullControle(1.0f, 1.4f, 1.0f, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(TouchCovfefe::Bounce(0.0f, 20.0f, 0.0f, 3), 20.0f, 1e-6f);
    // 2.7^(0.5 / -0.2) * cos(3 * 10 * 0.25)
    EXPECT_NEAR(TouchCovfefe::Bounce(0.0f, 20.0f, 0.5f, 3), 20.0f * std::pow(2.7f, -2.5f) * std::cos(7.5f),
                1e-5f);

    TouchCovfefe* feedback = Make();
    feedback->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    StepFrames(1);
    // The duration is written as sixty steps, so that the fifteenth falls on a quarter of it.
    feedback->StartCase(Effect(Movement::scale, 4.0f * 15.0f * Step, 1, {1.4f, 1.2f}));
    StepFrames(14);
    // Elapsed 15 steps of 60: n = 0.25.
    EXPECT_NEAR(feedback->transform().localScale().x, 1.3f, 1e-4f);
    // Three quarters of the way from 1 to 1.2. The target has no third component, so z must keep
    // its value.
    EXPECT_NEAR(feedback->transform().localScale().y, 1.15f, 1e-4f);
    EXPECT_EQ(feedback->transform().localScale().z, 1.0f);
}

TEST_F(TouchCovfefeTest, OneEffectOfAKindAtATimeAndTheJumpSettlesBackToItsDepth) {
    TouchCovfefe* feedback = Make({1.0f, 1.0f, 5.0f});
    StepFrames(1);
    feedback->StartCase(Effect(Movement::translation, 0.5f, 2, {3.0f, 4.0f}));
    // The jump lands at depth 0 first.
    EXPECT_NEAR(feedback->transform().localPosition().z, TouchCovfefe::Bounce(5.0f, 0.0f, Step / 0.5f, 2),
                1e-4f);
    StepFrames(5);
    // Started again: the first run is stopped and the second begins from the start.
    feedback->StartCase(Effect(Movement::translation, 0.5f, 2, {3.0f, 4.0f}));
    const glm::vec3 restarted = feedback->transform().localPosition();
    // The new run begins from x = 1, the place before the first run, and not from wherever that
    // run had moved the object. Otherwise each restart would shift the final position.
    EXPECT_NEAR(restarted.x, TouchCovfefe::Bounce(1.0f, 3.0f, Step / 0.5f, 2), 1e-4f);
    // Half a second is thirty steps; with the one taken inside the start, thirty-one have elapsed
    // and the effect is over.
    StepFrames(30);
    EXPECT_EQ(feedback->transform().localPosition(), glm::vec3(1.0f, 1.0f, 5.0f));

    // A swing and a pulse at once, each of its own kind.
    feedback->effects = {Effect(Movement::rotation, 0.5f, 3, {}, 15.0f),
                         Effect(Movement::scale, 0.5f, 1, {1.5f, 1.5f})};
    feedback->StartCase(0);
    feedback->StartCase(1);
    StepFrames(3);
    EXPECT_GT(std::abs(Angle(*feedback)), 1.0f);
    EXPECT_GT(feedback->transform().localScale().x, 1.0f);
    // An index past the list starts nothing and logs both the index and the number of effects.
    feedback->StartCase(5);
    EXPECT_TRUE(log().Contains("no effect 5 among 2"));
}

TEST_F(TouchCovfefeTest, ANoTimeEffectRestoresAtOnceAndAFreedObjectEndsItsEffects) {
    TouchCovfefe* feedback = Make({2.0f, 0.0f, 0.0f});
    StepFrames(1);
    feedback->StartCase(Effect(Movement::translation, 0.0f, 1, {5.0f, 5.0f}));
    // No frame is stepped before this check, so the position must already be restored when
    // StartCase returns.
    EXPECT_EQ(feedback->transform().localPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    feedback->StartCase(Effect(Movement::rotation, 2.0f, 1, {}, 30.0f));
    // The two-second swing is still running when its object goes. The frames that follow give it
    // the chance to touch the freed transform, and getting through them is the whole check.
    world().Destroy(&feedback->sceneObject());
    StepFrames(5);
}

} // namespace
