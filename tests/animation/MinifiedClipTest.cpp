/*
 * Checks how a minified clip drives a transform over simulated time: its end, ping-pong, spaces,
 * aborting, the single-instance controller and the time scale. The fixture owns one clip and one
 * target. Each test adjusts the clip, starts it through Play or a controller, then steps the
 * engine's time and compares the transform with the value the straight curve gives. Positions read
 * in mid-run have a tolerance, since time advances in frames.
 */
#include "animation/AnimationMinifiedController.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace platform;
using namespace Tamboro::Tools;

namespace {

/// A position channel from 0 to (1, 0, 0), straight, over a clip of one second.
class MinifiedClipTest : public testing_support::EngineFixture {
protected:
    MinifiedClipTest() {
        _clip = std::make_unique<AnimationClipMinified>();
        _clip->SetName("Slide");
        _clip->position.isUse = true;
        // Only x has a curve with keys; the forced-space test relies on the two empty ones giving
        // 0.
        _clip->position.curve._curves = {AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), AnimationCurve(),
                                         AnimationCurve()};
        _target = &CreateObject("Target")->transform();
    }

    // The container is a local that is gone when this returns; the run goes on through the player.
    std::shared_ptr<AnimationMinifiedPlayer> Play(float timeScale = 1.0f) {
        AnimationMinifiedContainer container;
        container.clip = _clip.get();
        container.target = _target;
        container.timeScale = timeScale;
        return container.Play(nullptr);
    }

    std::unique_ptr<AnimationClipMinified> _clip;
    Transform* _target = nullptr;
};

TEST_F(MinifiedClipTest, AClipOfNoLoopEndsOnItsFirstOrItsLastFrame) {
    for (const bool backToFirst : {true, false}) {
        _clip->goBackToFirstFrameAtEnd = backToFirst;
        _target->SetLocalPosition({0.0f, 0.0f, 0.0f});
        auto player = Play();
        StepSeconds(0.5f);
        EXPECT_NEAR(_target->localPosition().x, 0.5f, 0.02f);
        // 0.5 s and 0.6 s make 1.1 s, just past the clip's one second, so the end has been
        // handled. The target then rests at 0 or at 1, depending on the flag.
        StepSeconds(0.6f);
        EXPECT_TRUE(player->IsReleased());
        EXPECT_FLOAT_EQ(_target->localPosition().x, backToFirst ? 0.0f : 1.0f);
    }
}

// One rise and one fall take 2 s, so 1.25 s is on the way down at 0.75 and 2.25 s is on the second
// rise at 0.25. A lifetime of -1 stands for a run without an end.
TEST_F(MinifiedClipTest, PingPongRisesFallsAndNeverEnds) {
    _clip->loop = AnimationClipMinified::ELoop::PingPong;
    auto player = Play();
    EXPECT_FLOAT_EQ(player->Lifetime(), -1.0f);
    const struct {
        float at;
        float x;
    } rows[] = {{0.5f, 0.5f}, {0.75f, 0.75f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.25f, 0.25f}, {2.75f, 0.75f}};
    float now = 0.0f;
    for (const auto& row : rows) {
        // The rows hold times since the start, so only the difference from the previous row is
        // stepped.
        StepSeconds(row.at - now);
        now = row.at;
        EXPECT_NEAR(_target->localPosition().x, row.x, 0.03f) << "at " << row.at << " s";
    }
    EXPECT_FALSE(player->IsReleased());
}

// From (2, 3, 0) the curve's end (1, 0, 0) is added to give (3, 3, 0) in the relative spaces. The
// forced space drops the start, and y falls to 0 as well.
TEST_F(MinifiedClipTest, RelativeSpacesAddToTheStartForcedOnesTakeTheCurve) {
    _clip->goBackToFirstFrameAtEnd = false;
    const struct {
        AnimationClipMinified::ESpace space;
        glm::vec3 end;
    } rows[] = {{AnimationClipMinified::ESpace::Relatif_Local, {3.0f, 3.0f, 0.0f}},
                {AnimationClipMinified::ESpace::Force_Local, {1.0f, 0.0f, 0.0f}},
                {AnimationClipMinified::ESpace::Relatif_World, {3.0f, 3.0f, 0.0f}}};
    for (const auto& row : rows) {
        _clip->space = row.space;
        _target->SetLocalPosition({2.0f, 3.0f, 0.0f});
        Play();
        StepSeconds(1.1f);
        EXPECT_EQ(_target->localPosition(), row.end);
    }
}

TEST_F(MinifiedClipTest, AnAbortedRunPutsEveryChannelBack) {
    // Position is switched off here, yet the abort must also undo the move to (9, 9, 0) made from
    // outside during the run. The rotation, which the clip does not use, must still be at its 30
    // degrees.
    _clip->position.isUse = false;
    _clip->scale.isUse = true;
    _target->SetLocalPosition({1.0f, 2.0f, 0.0f});
    _target->SetLocalScale({2.0f, 2.0f, 2.0f});
    _target->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto player = Play();
    StepSeconds(0.5f);
    _target->SetLocalPosition({9.0f, 9.0f, 0.0f});
    EXPECT_NE(_target->localScale(), glm::vec3(2.0f));
    player->Abort();
    StepFrames(1);
    EXPECT_EQ(_target->localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(_target->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(_target->localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(MinifiedClipTest, OnlyTheLastInstanceRestartsTheSameContainerAndAbortsAnother) {
    auto* controller = CreateObject("Bounce")->AddComponent<AnimationMinifiedController>();
    controller->onlyLastOneInstance = true;
    AnimationMinifiedContainer first;
    first.name.value = "first";
    first.clip = _clip.get();
    first.target = _target;
    first.timeScale = 1.0f;
    // The copy shares clip, target and time scale, so the name is all that tells the two
    // containers apart.
    AnimationMinifiedContainer second = first;
    second.name.value = "second";
    controller->resources = {first, second};

    controller->Play("first");
    StepSeconds(0.5f);
    // The shared pointer is kept so that the same player can be examined after the controller has
    // let it go.
    const auto running = controller->GetPlayers("first")->front();
    controller->Play("first");
    EXPECT_EQ(controller->GetPlayers("first")->size(), 1u) << "the second run is discarded";
    EXPECT_FLOAT_EQ(running->loopProgress, 0.0f) << "the first starts over";
    controller->Play("second");
    StepFrames(1);
    EXPECT_TRUE(running->IsReleased());
    EXPECT_EQ(controller->GetPlayers("second")->size(), 1u);
}

// A duration of 0.5 s at time scale 2 runs for 1 s. After 0.25 s the progress is 0.25, and the
// curve from 0 to 10 gives 2.5. The later steps reach 0.95 s, still running, and 1.05 s, released.
// An unknown curve name gives index -1, the value 0 and a log line.
TEST_F(MinifiedClipTest, ATimeScaleStretchesTheRunAndCustomCurvesSampleTheProgress) {
    _clip->duration = 0.5f;
    _clip->customCurve = {{"glow", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f)}};
    auto player = Play(2.0f);
    EXPECT_FLOAT_EQ(player->Lifetime(), 1.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(player->GetCustomSettingId("glow"), 0);
    EXPECT_EQ(player->GetCustomSettingId("dark"), -1);
    EXPECT_NEAR(player->Eval("glow"), 2.5f, 0.2f);
    EXPECT_FLOAT_EQ(player->Eval("dark"), 0.0f);
    EXPECT_TRUE(log().Contains("no custom curve"));
    StepSeconds(0.7f);
    EXPECT_FALSE(player->IsReleased());
    StepSeconds(0.1f);
    EXPECT_TRUE(player->IsReleased());
}

} // namespace
