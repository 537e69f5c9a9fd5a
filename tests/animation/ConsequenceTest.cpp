/*
 * Takes one Consequence through its types in turn and checks the effect of each on shared targets.
 * The objects and animator are set once, and only the type, name and boolean change between calls
 * to Resolve, so the order of the steps matters. The final error count covers the whole run.
 */
#include "animation/Consequence.h"

#include "TriggerFixture.h"

#include <gtest/gtest.h>

namespace animation_tests {
namespace {

using Tamboro::Tools::Consequence;
using Etype = Consequence::Etype;

class ConsequenceTest : public TriggerFixture {};

TEST_F(ConsequenceTest, EachTypeActsOnItsTargetsAndSkipsAbsentOnes) {
    platform::SceneObject* lamp = CreateObject("Lamp");
    Consequence consequence;
    consequence._animator = animator;
    // The null sits between two real objects, so a change to ghost proves the loop goes on past
    // it.
    consequence._gameObjects = {lamp, nullptr, ghost};

    // Disabling comes first so that enabling has something to change.
    consequence._type = Etype::GameobjectToDisable;
    consequence.Resolve();
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(ghost->activeSelf());
    consequence._type = Etype::GameobjectToEnable;
    consequence.Resolve();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(ghost->activeSelf());

    consequence._type = Etype::AnimatorBoolean;
    consequence._name = "Shown";
    consequence._boolValue = true;
    consequence.Resolve();
    EXPECT_TRUE(animator->GetBool("Shown"));

    consequence._type = Etype::AnimatorTrigger;
    consequence._name = "Reveal";
    consequence.Resolve();
    EXPECT_TRUE(animator->GetBool("Reveal"));

    consequence._type = Etype::AnimatorToPlay;
    consequence._name = "idle";
    consequence.Resolve();
    // The current state is read only after a frame has passed, giving the animator time to enter
    // it.
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, platform::StringToHash("idle"));

    // A raw number is cast in as the type and the animator is taken away, and Resolve must still
    // log no error.
    consequence._type = static_cast<Etype>(9);
    consequence._animator = nullptr;
    consequence.Resolve();
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace animation_tests
