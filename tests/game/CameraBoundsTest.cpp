/*
 * Checks the camera helpers in two ways. Delimitor::Limit is called straight from the test, on a
 * rotation or on a pan offset, and its answer is compared with worked values. CameraManned,
 * LockTransform and FollowTarget are instead placed in a scene, fed with input or moves, and
 * judged by where objects stand after some frames. Elastic results depend on the frame length
 * Step, so their expected values are computed from it. The second fixture wires a small scene for
 * FollowTarget and reads its state from `time`, which is -1 while no episode runs.
 */
#include "game/camera/CameraManned.h"
#include "game/camera/Delimitor.h"
#include "game/camera/FollowTarget.h"
#include "game/camera/LockTransform.h"
#include "geometry/CameraAngles.h"
#include "platform/object/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

namespace zg = Tamboro::ZibboGloomfen;
using Tamboro::Tools::CameraAngles::FromPitchYaw;
using Tamboro::Tools::CameraAngles::PitchYaw;

class CameraBoundsTest : public testing_support::EngineFixture {
protected:
    // The limits are left at their defaults, and the angle cases rely on them: pitch is held
    // between -40 and 75, and yaw stops at 90 on the right.
    zg::Delimitor* MakeDelimitor() { return CreateObject("bounds")->AddComponent<zg::Delimitor>(); }
    // The pitch and yaw that come out, wrapped to [-180, 180).
    static glm::vec2 Angles(const glm::quat& q) {
        // A rotation can be read back a full turn away from the angle that went in, so both angles
        // are wrapped before they are compared: 300 becomes -60.
        const glm::vec2 py = PitchYaw(q);
        return {zg::Delimitor::ClampAngle(py.x), zg::Delimitor::ClampAngle(py.y)};
    }
};

// Limit is given one rotation per case. With elasticity off an angle past a limit is cut at it;
// with elasticity on the angle keeps its overshoot but for a small share.
TEST_F(CameraBoundsTest, AnglesStayInsideTheLimitsHardOrElastic) {
    zg::Delimitor* bounds = MakeDelimitor();
    StepFrames(1);
    struct Case {
        const char* what;
        bool circular, around, elastic;
        float pitch, yaw;
        glm::vec2 expected;
    };
    // The share of the overshoot given back by one call. 85 is 10 degrees past 75, so at 60 frames
    // a second the pull is 10 * 0.2 / 60, about 0.033 degrees. That is more than the 0.01
    // tolerance below, so a missing pull would fail.
    const float t = 0.2f * Step;
    const Case cases[] = {
        {"inside passes", false, false, false, 30.0f, 20.0f, {30.0f, 20.0f}},
        {"too high is cut at up", false, false, false, 80.0f, 0.0f, {75.0f, 0.0f}},
        {"too low is cut at down", false, false, false, -60.0f, 0.0f, {-40.0f, 0.0f}},
        {"yaw past right", false, false, false, 0.0f, 120.0f, {0.0f, 90.0f}},
        {"around frees yaw", false, true, false, -60.0f, 120.0f, {-40.0f, 120.0f}},
        {"circular frees both", true, false, false, -60.0f, 120.0f, {-60.0f, 120.0f}},
        {"elastic pulls a share back", false, false, true, 85.0f, 0.0f, {85.0f - 10.0f * t, 0.0f}},
    };
    // All three flags are written for each case because the same component serves the whole table.
    for (const Case& c : cases) {
        bounds->circular = c.circular;
        bounds->around = c.around;
        bounds->useElasticity = c.elastic;
        const glm::vec2 out = Angles(bounds->Limit(FromPitchYaw(c.pitch, c.yaw)));
        EXPECT_NEAR(out.x, c.expected.x, 1e-2f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-2f) << c.what;
    }
    // The wrap does not begin at 180 sharp: 180.9 comes back unchanged, while 181.5 turns into
    // 181.5 - 360 = -178.5. On the other side -190 + 360 gives 170.
    EXPECT_EQ(zg::Delimitor::ClampAngle(181.5f), -178.5f);
    EXPECT_EQ(zg::Delimitor::ClampAngle(180.9f), 180.9f);
    EXPECT_EQ(zg::Delimitor::ClampAngle(-190.0f), 170.0f);
}

TEST_F(CameraBoundsTest, PanOffsetsOvershootByTheMarginsAtMostAndArePulledBack) {
    zg::Delimitor* bounds = MakeDelimitor();
    // The rectangle reads as x, y, width, height, so offsets may run from 0 to 10 and from 0 to 5.
    // The margins in `limits` add one unit of overshoot on the sides.
    bounds->bounds = {0.0f, 0.0f, 10.0f, 5.0f};
    bounds->limits = {1.0f, 1.0f, 1.0f, 1.0f};
    StepFrames(1);
    const float t = 0.2f * Step;
    struct Case {
        glm::vec2 asked;
        bool elastic;
        glm::vec2 expected;
    };
    // Asked for 12 with elasticity, x is first capped at 10 + 1 = 11, and then the one unit still
    // over is pulled back by t, giving 11 - t. An overshoot of 0.5 lies within the margin, so it
    // is not capped and loses 0.5 * t. Without elasticity the margins do not count and 12 becomes
    // 10.
    const Case cases[] = {
        {{12.0f, 0.0f}, true, {11.0f - t, 0.0f}}, {{12.0f, 0.0f}, false, {10.0f, 0.0f}},
        {{5.0f, 2.0f}, true, {5.0f, 2.0f}},       {{-0.5f, 5.5f}, true, {-0.5f + 0.5f * t, 5.5f - 0.5f * t}},
        {{-3.0f, -3.0f}, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        bounds->useElasticity = c.elastic;
        const glm::vec2 out = bounds->Limit(c.asked);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.asked.x << ", " << c.asked.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.asked.x << ", " << c.asked.y;
    }
}

TEST_F(CameraBoundsTest, WithoutTargetsTheCameraStaysAndAnIndexPastTheEndTakesTheLast) {
    auto* camera = CreateObject("camera")->AddComponent<zg::CameraManned>();
    camera->inputType = zg::CameraManned::InputType::Data;
    // The input is far from zero on purpose: with no target it must not move the camera.
    camera->InputAxis({50.0f, 50.0f, 0.0f});
    camera->transform().SetPosition({1.0f, 2.0f, -10.0f});
    StepFrames(10);
    EXPECT_EQ(camera->transform().position(), glm::vec3(1.0f, 2.0f, -10.0f));
    EXPECT_EQ(zg::CameraManned::MainCamera(), camera);

    for (int i = 0; i < 3; ++i) {
        camera->targets.push_back(
            {platform::Ref<platform::Transform>(&CreateObject("target")->transform()), {}});
    }
    // The last target alone leaves the origin, so a camera that ends at x = 4 can have followed no
    // other one.
    camera->targets[2].target->SetPosition({4.0f, 0.0f, 0.0f});
    camera->selectedIndex = 7;
    camera->useRotation = false;
    // The input of 50 set above would still pan the camera once it has targets, so it is zeroed
    // before the frames run.
    camera->InputAxis({0.0f, 0.0f, 0.0f});
    StepFrames(60);
    // The index itself is corrected, not just read as if it were smaller: 7 with three targets is
    // written back as 2.
    EXPECT_EQ(camera->selectedIndex, 2);
    // A new target starts with no pan offset: the camera settles behind it.
    EXPECT_NEAR(camera->transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().z, -5.0f, 1e-3f);
}

TEST_F(CameraBoundsTest, AxisInputPansInsideTheTargetsBounds) {
    auto* camera = CreateObject("camera")->AddComponent<zg::CameraManned>();
    auto* target = CreateObject("target");
    auto* bounds = target->AddComponent<zg::Delimitor>();
    // x runs from -2 to -2 + 4 = 2. Elasticity is off below so that the pan stops at exactly 2.
    bounds->bounds = {-2.0f, -1.0f, 4.0f, 2.0f};
    bounds->useElasticity = false;
    camera->targets = {
        {platform::Ref<platform::Transform>(&target->transform()), platform::Ref<zg::Delimitor>(bounds)}};
    camera->useRotation = false;
    camera->inputType = zg::CameraManned::InputType::Data;
    // Negative x input pans right: 60 a second for a second would be 60 units, the bounds say 2.
    camera->InputAxis({-60.0f, 0.0f, 0.0f});
    StepFrames(60);
    EXPECT_FLOAT_EQ(camera->translationValues.x, 2.0f);
    EXPECT_NEAR(camera->transform().position().x, 2.0f, 1e-3f);
    // Paused, the opposite input must do nothing. Unpaused, 10 frames at 60 a second would ask for
    // 10 units to the left and the offset would leave 2.
    camera->SetPause(true);
    camera->InputAxis({60.0f, 0.0f, 0.0f});
    StepFrames(10);
    EXPECT_FLOAT_EQ(camera->translationValues.x, 2.0f);
}

TEST_F(CameraBoundsTest, LocksHoldTheChosenAxesAfterEverythingElseMoved) {
    auto* object = CreateObject("locked");
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto* lock = object->AddComponent<zg::LockTransform>();
    lock->lockTranslationY = true;
    lock->lockRotationZ = true;
    // This frame runs while the object is still at its first place. The move after it is what the
    // lock has to undo on y and on the z rotation, while x and z pass through.
    StepFrames(1);
    object->transform().SetPosition({5.0f, 6.0f, 7.0f});
    object->transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    StepFrames(1);
    EXPECT_EQ(object->transform().position(), glm::vec3(5.0f, 2.0f, 7.0f));
    EXPECT_NEAR(object->transform().eulerAngles().z, 0.0f, 1e-3f);
}

class FollowTargetTest : public testing_support::EngineFixture {
protected:
    // The scene is built in the constructor, after the EngineFixture base exists, and anew for
    // each test. The last line runs one frame with everything wired, so the tests begin from an
    // idle FollowTarget.
    FollowTargetTest() {
        parent = CreateObject("eyes");
        pupil = CreateObject("pupil");
        pupil->transform().SetParent(&parent->transform());
        shown = CreateObject("glow");
        pointAt = CreateObject("point");
        // (3, 4) is 5 units away, which makes the direction (0.6, 0.8). With a limit of 0.15 the
        // pupil should lean by (0.09, 0.12).
        pointAt->transform().SetPosition({3.0f, 4.0f, 0.0f});
        follow = parent->AddComponent<zg::FollowTarget>();
        follow->target = platform::Ref<platform::Transform>(&pointAt->transform());
        follow->isFollowing = {platform::Ref<platform::SceneObject>(pupil)};
        follow->toActivate = {platform::Ref<platform::SceneObject>(shown)};
        StepFrames(1);
    }
    platform::SceneObject* parent = nullptr;
    platform::SceneObject* pupil = nullptr;
    platform::SceneObject* shown = nullptr;
    platform::SceneObject* pointAt = nullptr;
    zg::FollowTarget* follow = nullptr;
};

TEST_F(FollowTargetTest, ABriefPressKeepsTheEpisodeForItsShortestTime) {
    EXPECT_EQ(follow->time, -1.0f);
    TouchDown(0, {100.0f, 100.0f});
    StepFrames(1);
    // The dispatcher reports a held finger a frame after it went down.
    StepFrames(1);
    TouchUp(0);
    StepFrames(1);
    EXPECT_GE(follow->time, 0.0f);
    EXPECT_TRUE(shown->activeSelf());
    // Leaning at most `limit` towards (3, 4): along that direction.
    EXPECT_NEAR(pupil->transform().position().x, 0.15f * 0.6f, 1e-4f);
    EXPECT_NEAR(pupil->transform().position().y, 0.15f * 0.8f, 1e-4f);
    // 0.3 s after the release the episode still runs, and 0.6 s after it the episode is over, so
    // its shortest time ends between the two checks.
    StepSeconds(0.3f);
    EXPECT_TRUE(shown->activeSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(follow->time, -1.0f);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(FollowTargetTest, AFollowBelowZeroLeansAwayAndAPressWithinOneFrameStartsNothing) {
    TouchDown(0, {100.0f, 100.0f});
    // Down and up both happen before a frame is stepped, so no frame sees the finger held and
    // `time` stays at -1.
    TouchUp(0);
    StepFrames(3);
    EXPECT_EQ(follow->time, -1.0f);
    // The sign of `follow` turns the lean round: the same point now gives (-0.09, -0.12).
    follow->follow = -1.0f;
    TouchDown(0, {100.0f, 100.0f});
    StepFrames(3);
    EXPECT_NEAR(pupil->transform().position().x, -0.15f * 0.6f, 1e-4f);
    EXPECT_NEAR(pupil->transform().position().y, -0.15f * 0.8f, 1e-4f);
}

} // namespace
