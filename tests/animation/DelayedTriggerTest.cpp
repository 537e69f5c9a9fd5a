/*
 * Plays trigger records on the fixture's ghost and steps frames to see when the animator's
 * parameter becomes set. Playing a record starts a job that waits in game time, so the tests poll
 * the parameter or change the time scale instead of calling back into the record. The last two
 * tests replace the fixture's controller with local ones, whose states have a real clip, to check
 * waits on a state and random start positions. Those controllers live on the test's stack, and the
 * animators refer to them by address.
 */
#include "TriggerFixture.h"
#include "animation/AnimationTrigger.h"
#include "animation/AnimatorExtensions.h"
#include "animation/RandomStartAnimation.h"
#include "core/GameActions.h"
#include "platform/time/Clock.h"

using namespace Tamboro::Tools;
using animation_tests::Runner;

namespace {

class DelayedTriggerTest : public animation_tests::TriggerFixture {
protected:
    AnimationTrigger Reveal(TypeTrigger typeClass, float delay, float maxDelay = 0.0f) {
        AnimationTrigger record;
        record.item = ghost;
        record.trigger = "Reveal";
        record.typeClass = typeClass;
        record.delay = delay;
        record.maxDelay = maxDelay;
        return record;
    }
    /// Seconds of game time until the trigger is set, or -1.
    float SecondsUntilRevealed(float limit) {
        const double start = platform::Time::time();
        // The limit is measured in game time, so the time scale must be above zero here: at zero
        // the difference would stop growing and the loop could not end.
        while (platform::Time::time() - start < limit) {
            StepFrames(1);
            if (animator->GetBool("Reveal")) {
                return static_cast<float>(platform::Time::time() - start);
            }
        }
        return -1.0f;
    }
};

TEST_F(DelayedTriggerTest, TriggerAfterItsDelayInGameTime) {
    DataEnum_Animation_Delayed record;
    record.item = ghost;
    // Lower case on purpose: the animator's parameter is "Reveal", and the record still has to
    // find it.
    record.trigger = "reveal";
    record.delay = 2.0f;
    GameActions::PlayAnimations(record);
    EXPECT_FALSE(animator->GetBool("Reveal"));
    EXPECT_NEAR(SecondsUntilRevealed(3.0f), 2.0f, 0.02f);

    AnimationTrigger minMax = Reveal(TypeTrigger::MinMax, 1.0f, 3.0f);
    // The first half left the trigger set. Without this reset the frozen check below would fail at
    // once.
    animator->ResetTrigger("Reveal");
    minMax.Play();
    platform::Time::SetTimeScale(0.0f);
    // 400 frames of 1/60 s are about 6.7 s, more than the longest delay of 3 s, so a job that
    // ignored the time scale would have fired by now.
    StepFrames(400);
    EXPECT_FALSE(animator->GetBool("Reveal")) << "frozen while time stands still";
    platform::Time::SetTimeScale(1.0f);
    const float waited = SecondsUntilRevealed(4.0f);
    EXPECT_GE(waited, 1.0f);
    // The trigger is polled once a frame, so it may be seen up to one frame (about 0.017 s) late.
    EXPECT_LE(waited, 3.0f + 0.02f);
}

TEST_F(DelayedTriggerTest, JobsOutliveTheirHolderAndFireTwice) {
    auto holder = std::make_unique<AnimationTrigger>(Reveal(TypeTrigger::Delayed, 0.5f));
    holder->Play();
    StepSeconds(0.25f);
    // The jobs are due at 0.5 s and 0.75 s. Polling starts at 0.25 s, so the first shows after
    // 0.25 s, and the second another 0.25 s after that.
    holder->Play();
    holder.reset();
    EXPECT_NEAR(SecondsUntilRevealed(1.0f), 0.25f, 0.02f);
    animator->ResetTrigger("Reveal");
    EXPECT_NEAR(SecondsUntilRevealed(1.0f), 0.25f, 0.02f) << "the second firing is its own job";

    AnimationTrigger late = Reveal(TypeTrigger::Delayed, 0.2f);
    late.Play();
    // The job's target is gone before its 0.2 s are up. The job must then end without logging an
    // error.
    world().Destroy(ghost);
    StepSeconds(0.5f);
    EXPECT_FALSE(log().Contains("error"));
}

TEST_F(DelayedTriggerTest, WaitsOverAnimationStates) {
    platform::AnimationClip clip;
    clip.length = 1.0f;
    platform::AnimatorController controller;
    platform::AnimatorControllerLayer layer;
    // A 1 s clip at speed 0.5 lasts 1 / 0.5 = 2 s, which the checks bracket at 1.9 s and 2.1 s.
    layer.states.push_back({"long", &clip, 0.5f, {}});
    controller.layers.push_back(layer);
    animator->controller = &controller;
    Runner* runner = CreateObject("Runner")->AddComponent<Runner>();

    auto ended = runner->StartRoutine(AnimatorExtensions::WaitAnimationEnd(animator));
    StepSeconds(1.9f);
    EXPECT_TRUE(ended.IsRunning()) << "the state lasts 2 s at half speed";
    StepSeconds(0.2f);
    EXPECT_FALSE(ended.IsRunning());

    bool ready = false;
    auto either =
        runner->StartRoutine(AnimatorExtensions::WaitUntilOrAnimationEnd(animator, [&] { return ready; }));
    StepFrames(3);
    EXPECT_TRUE(either.IsRunning());
    ready = true;
    StepFrames(1);
    EXPECT_FALSE(either.IsRunning()) << "the predicate ends it before the state does";
}

TEST_F(DelayedTriggerTest, RandomStartPlaysTheCurrentStateSomewhereElse) {
    platform::AnimationClip clip;
    clip.length = 2.0f;
    clip.loop = true;
    platform::AnimatorController controller;
    platform::AnimatorControllerLayer layer;
    layer.states.push_back({"float", &clip, 1.0f, {}});
    controller.layers.push_back(layer);
    // The start position is random, so twenty copies are tried, and every one must fall in the
    // range.
    for (int i = 0; i < 20; ++i) {
        platform::SceneObject* object = CreateObject("Copy");
        auto* copy = object->AddComponent<platform::Animator>();
        copy->controller = &controller;
        object->AddComponent<RandomStartAnimation>();
        // Read without stepping a frame: the new position has to be in place as soon as the
        // component is added.
        const platform::AnimatorStateInfo info = copy->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("float"));
        EXPECT_GE(info.normalizedTime, 0.1f);
        EXPECT_LE(info.normalizedTime, 1.0f);
    }
}

} // namespace
