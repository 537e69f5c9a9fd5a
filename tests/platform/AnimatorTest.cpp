/*
 * Drives animators and clip players through whole frames and checks what reaches the scene:
 * transforms, sprites, registered fields, events and log lines. A small behaviour registered with
 * the class registry is the target for events and for curves that name a field. The fixture owns
 * the clips and one controller whose states point at them; tests hand that controller to an
 * animator, set its parameters and step frames before reading the state back. The last test reads
 * a movement note that outlives single objects, so it empties the note before counting.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/math/Color.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Motion.h"
#include "support/EngineFixture.h"

#include <memory>

using namespace platform;

namespace {

/// Counts the animation events it receives.
class EventProbe : public Behaviour {
public:
    int ends = 0;
    // Mark and Count both append here, so one list shows the order in which events of different
    // parameter kinds arrived.
    std::vector<std::string> seen;
    float glow = 0.0f;
    Color tint;
    void OnAnimationEnd() { ++ends; }
    void Mark(const std::string& text) { seen.push_back(text); }
    void Count(int value) { seen.push_back(std::to_string(value)); }
};

// Events and curves reach the probe only by the strings given here: "OnAnimationEnd" in an event,
// "Tests.EventProbe.glow" in a curve. Renaming one means changing the clips below as well.
const auto probeRegistration = RegisterClass<EventProbe, Behaviour>("Tests.EventProbe")
                                   .Field("glow", &EventProbe::glow)
                                   .Field("tint", &EventProbe::tint)
                                   .Operation("OnAnimationEnd", &EventProbe::OnAnimationEnd)
                                   .Operation("Mark", &EventProbe::Mark)
                                   .Operation("Count", &EventProbe::Count);

AnimationEvent Event(float time, std::string function, AnimationEventParameter parameter = {}, int number = 0,
                     std::string text = {}) {
    AnimationEvent event;
    event.time = time;
    event.function = std::move(function);
    event.parameter = parameter;
    event.intParameter = number;
    event.stringParameter = std::move(text);
    return event;
}

AnimationCurve Line(float t0, float v0, float t1, float v1) {
    return AnimationCurve::Linear(t0, v0, t1, v1);
}

class AnimatorTest : public testing_support::EngineFixture {
protected:
    // Each clip sits in its own allocation, so the returned reference stays valid when a later
    // call makes the vector grow. GhostController relies on this, holding three clips at once and
    // storing their addresses in states.
    AnimationClip& MakeClip(std::string name, float length, bool loop) {
        auto clip = std::make_unique<AnimationClip>();
        clip->SetName(std::move(name));
        clip->length = length;
        clip->loop = loop;
        _clips.push_back(std::move(clip));
        return *_clips.back();
    }

    /// hidden --reveal (trigger)--> reveal --exit time 1--> idle; idle --shown false--> hidden.
    AnimatorController& GhostController() {
        // Call this once per test: the layer is appended to the fixture's controller, so a second
        // call would leave it with two layers.
        AnimationClip& hidden = MakeClip("hidden", 1.0f, true);
        AnimationClip& reveal = MakeClip("reveal", 0.5f, false);
        // The empty path means the animated object itself. The curve ends at the clip's own end,
        // 0.5, with the value 2 that the first test looks for.
        reveal.curves.push_back({"", "localPosition.y", Line(0, 0, 0.5f, 2)});
        reveal.events.push_back(Event(0.5f, "OnAnimationEnd"));
        AnimationClip& idle = MakeClip("idle", 2.0f, true);
        _controller.SetName("ghost");
        // Shown starts true, so idle's IfNot condition does not send the ghost back to hidden as
        // soon as it arrives.
        _controller.parameters = {{"Reveal", AnimatorControllerParameterType::Trigger},
                                  {"Shown", AnimatorControllerParameterType::Bool, 0, 0, true},
                                  {"Mood", AnimatorControllerParameterType::Int}};
        AnimatorControllerLayer layer;
        layer.defaultState = "hidden";
        layer.states.push_back(
            {"hidden", &hidden, 1.0f, {{"reveal", {{AnimatorConditionMode::If, "Reveal"}}}}});
        // There are no conditions here, only an exit time of 1, the end of reveal's single pass,
        // followed by a blend of 0.25. The other transitions give no duration and are expected to
        // finish within one frame.
        layer.states.push_back({"reveal", &reveal, 1.0f, {{"idle", {}, true, 1.0f, 0.25f}}});
        layer.states.push_back(
            {"idle", &idle, 1.0f, {{"hidden", {{AnimatorConditionMode::IfNot, "Shown"}}}}});
        // Mood is given no starting value above, and the ghost stays in hidden until a test sets
        // it to 3.
        layer.anyStateTransitions.push_back({"idle", {{AnimatorConditionMode::Equals, "Mood", 3}}});
        _controller.layers.push_back(std::move(layer));
        return _controller;
    }

    // Declared before the controller, so the clips are destroyed after it and its states do not
    // outlive what they point at.
    std::vector<std::unique_ptr<AnimationClip>> _clips;
    AnimatorController _controller;
};

TEST_F(AnimatorTest, TriggerConditionExitTimeAndBlend) {
    SceneObject* ghost = CreateObject("Ghost");
    auto* probe = ghost->AddComponent<EventProbe>();
    auto* animator = ghost->AddComponent<Animator>();
    animator->controller = &GhostController();
    StepFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hidden"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.hidden"));

    animator->SetTrigger("Reveal");
    StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("reveal"));
    EXPECT_FALSE(animator->GetBool("Reveal")) << "the transition consumes its trigger";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

    // 0.51 seconds carries reveal just past its 0.5 length, so one stretch of frames has to
    // deliver the end event, reach the exit time and start the blend. The blend then has about
    // 0.24 left, which the 0.3 seconds below use up.
    StepSeconds(0.51f);
    EXPECT_EQ(probe->ends, 1);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("idle"));
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.25f);
    // The height stays at the curve's last value during the blend, as idle has no curve for it.
    EXPECT_NEAR(ghost->transform().localPosition().y, 2.0f, 1e-4f);

    StepSeconds(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // Still one: reveal was part of the blend after its end, and its event must not fire again
    // there.
    EXPECT_EQ(probe->ends, 1);

    animator->SetBool("Shown", false);
    StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hidden"));
    // Hidden has no transition of its own that looks at Mood, so only the any-state one can
    // explain the move. Shown is still false, which meets idle's way back to hidden, so the state
    // is read after a single frame.
    animator->SetInteger("Mood", 3);
    StepFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "any-state transition";
}

TEST_F(AnimatorTest, EventsFireOnceWhateverTheStep) {
    AnimationClip& once = MakeClip("once", 1.0f, false);
    // The events are listed out of time order on purpose, and "start" is still expected before
    // "5". Two of them sit exactly on the clip's edges, 0 and 1, where a careless range test would
    // drop or repeat them.
    once.events = {Event(1.0f, "OnAnimationEnd"), Event(0.5f, "Count", AnimationEventParameter::Int, 5),
                   Event(0.0f, "Mark", AnimationEventParameter::String, 0, "start")};
    AnimationClip& looping = MakeClip("loop", 1.0f, true);
    looping.events = {Event(0.25f, "OnAnimationEnd")};
    for (const float step : {0.001f, 1.0f / 60.0f, 0.3f, 0.5f, 1.0f, 1.5f, 3.0f}) {
        for (AnimationClip* clip : {&once, &looping}) {
            AnimatorController controller;
            AnimatorControllerLayer layer;
            layer.states.push_back({"only", clip, 1.0f, {}});
            controller.layers.push_back(layer);
            SceneObject* object = CreateObject("Player");
            auto* probe = object->AddComponent<EventProbe>();
            auto* animator = object->AddComponent<Animator>();
            // Disabled, the animator is not advanced by the world's frames, so the explicit steps
            // below are the only time it sees.
            animator->SetEnabled(false);
            animator->controller = &controller;
            // Each step size covers about three seconds: 0.3 gives 10 rounds and 1.5 gives 2.
            // Rounding keeps an inexact division from losing the last round.
            for (int i = 0; i < static_cast<int>(std::lround(3.0f / step)); ++i) {
                animator->Step(step);
                // A step of no length right after a real one must not fire an event the playhead
                // is resting on.
                animator->Step(0.0f);
            }
            if (clip == &once) {
                EXPECT_EQ(probe->seen, (std::vector<std::string>{"start", "5"})) << "step " << step;
                EXPECT_EQ(probe->ends, 1) << "step " << step;
            } else {
                // Passes reach 0.25, 1.25 and 2.25 within three seconds.
                EXPECT_EQ(probe->ends, 3) << "step " << step;
            }
            // The controller is local to this loop body, so the object pointing at it is
            // destroyed, and a frame run, while the controller still exists.
            world().Destroy(object);
            StepFrames(1);
        }
    }
}

TEST_F(AnimatorTest, CurvesDriveTransformActiveFieldsAndColours) {
    AnimationClip& clip = MakeClip("all", 1.0f, false);
    // Paths go down from the player's object by child names. The constant tangent holds Eyes
    // active at 1 until the key at 0.5 sets 0, without a slope between. The last two curves name
    // an object and a field that do not exist; they must be logged without stopping the others.
    clip.curves = {
        {"Body", "localPosition.x", Line(0, 0, 1, 4)},
        {"Body", "localEulerAngles.z", Line(0, 0, 1, 90)},
        {"Body", "localScale.y", Line(0, 1, 1, 3)},
        {"Body/Eyes", "active", AnimationCurve({{0, 1, 0, 0, TangentMode::Constant}, {0.5f, 0, 0, 0}})},
        {"", "Tests.EventProbe.glow", Line(0, 0, 1, 1)},
        {"", "Tests.EventProbe.tint.a", Line(0, 1, 1, 0)},
        {"Body", "SpriteRenderer.color.g", Line(0, 1, 1, 0)},
        {"Nowhere", "localPosition.x", Line(0, 0, 1, 1)},
        {"", "Tests.EventProbe.missing", Line(0, 0, 1, 1)}};
    Sprite open;
    Sprite closed;
    // Body's keys are given latest first, yet 0.75 must show the closed sprite and 0.25 the open
    // one. Eyes has no renderer, so its track can only be logged.
    clip.spriteCurves = {{"Body", {{0.6f, &closed}, {0.0f, &open}}}, {"Body/Eyes", {{0.0f, &open}}}};
    SceneObject* root = CreateObject("Root");
    auto* probe = root->AddComponent<EventProbe>();
    SceneObject* body = CreateObject("Body");
    body->SetParentObject(root);
    auto* renderer = body->AddComponent<SpriteRenderer>();
    SceneObject* eyes = CreateObject("Eyes");
    eyes->SetParentObject(body);
    auto* player = root->AddComponent<ClipPlayer>();
    player->clip = &clip;
    // At 0.75 each line is three quarters along: x is 4 * 0.75 = 3, the angle 90 * 0.75 = 67.5,
    // the scale 1 + 2 * 0.75 = 2.5, and the falling colours 1 - 0.75 = 0.25.
    StepSeconds(0.75f);
    EXPECT_NEAR(player->time(), 0.75f, 1e-3f);
    EXPECT_NEAR(body->transform().localPosition().x, 3.0f, 0.01f);
    EXPECT_NEAR(body->transform().localEulerAngles().z, 67.5f, 0.1f);
    EXPECT_NEAR(body->transform().localScale().y, 2.5f, 0.01f);
    EXPECT_FALSE(eyes->activeSelf());
    EXPECT_NEAR(probe->glow, 0.75f, 0.01f);
    EXPECT_NEAR(probe->tint.a, 0.25f, 0.01f);
    EXPECT_NEAR(renderer->color.g, 0.25f, 0.01f);
    EXPECT_EQ(renderer->sprite.get(), &closed);
    EXPECT_TRUE(log().Contains("no sprite renderer at path 'Body/Eyes'"));
    EXPECT_TRUE(log().Contains("no object at path 'Nowhere'"));
    EXPECT_TRUE(log().Contains("no float property 'Tests.EventProbe.missing'"));

    // Jumping back must undo what later keys did, including waking the inactive Eyes. The frame
    // that follows also advances the clip, so x is 4 * (0.25 + Step).
    player->SetTime(0.25f);
    StepFrames(1);
    EXPECT_NEAR(body->transform().localPosition().x, 1.0f + 4.0f * Step, 0.01f);
    EXPECT_TRUE(eyes->activeSelf());
    EXPECT_EQ(renderer->sprite.get(), &open);
}

TEST_F(AnimatorTest, DisabledStandsStillAndPlayJumps) {
    SceneObject* ghost = CreateObject("Ghost");
    ghost->AddComponent<EventProbe>();
    auto* animator = ghost->AddComponent<Animator>();
    animator->controller = &GhostController();
    // Play comes before the first frame and starts idle halfway. Idle is 2 seconds long, so one
    // frame adds Step / 2 to the normalized time.
    animator->Play("idle", -1, 0.5f);
    StepFrames(1);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_NEAR(before, 0.5f + Step / 2.0f, 1e-4f);
    animator->SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);
    StepFrames(1);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

    animator->SetFloat("Mood", 1.0f);
    EXPECT_TRUE(log().Contains("parameter 'Mood' is of type int, not float"));
    // Names are matched by case: "reveal" is a state, while the parameter is "Reveal".
    animator->SetTrigger("reveal");
    EXPECT_TRUE(log().Contains("parameter 'reveal' does not exist"));
    animator->Play("nothing");
    EXPECT_TRUE(log().Contains("no state with hash"));
    ASSERT_EQ(animator->parameterCount(), 3);
    EXPECT_EQ(animator->parameters()[2].name, "Mood");
}

} // namespace

namespace {

TEST_F(AnimatorTest, FaultsInAControllerAreLoggedAndSkipped) {
    AnimatorController controller;
    controller.SetName("broken");
    AnimatorControllerLayer layer;
    // With an unknown default the layer falls back to its first state. The ghost of a transition
    // to "second" must not fire either, since its condition names a parameter the controller
    // lacks.
    layer.defaultState = "missing";
    layer.states.push_back({"first", nullptr, 1.0f, {{"nowhere", {}}}});
    layer.states.push_back({"second", nullptr, 1.0f, {}});
    layer.anyStateTransitions.push_back({"second", {{AnimatorConditionMode::If, "Ghostly"}}});
    controller.layers.push_back(layer);
    auto* animator = CreateObject("Broken")->AddComponent<Animator>();
    animator->controller = &controller;
    StepFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("first"));
    EXPECT_TRUE(log().Contains("transition to unknown state 'nowhere'"));
    EXPECT_TRUE(log().Contains("condition on unknown parameter 'Ghostly'"));
    EXPECT_TRUE(log().Contains("unknown default state 'missing'"));
}

} // namespace

namespace {

// What moves with an end is noted each frame it moves, so the program keeps the full frame rate;
// loops and clips marked ambient are not.
TEST_F(AnimatorTest, OnlyMovementsWithAnEndAreNotedAsOneShots) {
    // Asks once after each frame, so the result counts frames with movement, not movements.
    const auto noted = [&](int frames) {
        int count = 0;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            count += Motion::TakeOneShot() ? 1 : 0;
        }
        return count;
    };
    struct Case {
        const char* what;
        bool loop;
        bool ambient;
        // At 60 frames a second a half-second clip moves for 0.5 * 60 = 30 frames, then rests for
        // the other 30.
        int notedInTheFirstSecond;
    };
    const Case cases[] = {
        {"a loop", true, false, 0},
        {"a half-second clip with an end", false, false, 30},
        {"an idle wiggle marked ambient", false, true, 0},
    };
    for (const Case& c : cases) {
        SceneObject* object = CreateObject(c.what);
        AnimationClip& clip = MakeClip(c.what, 0.5f, c.loop);
        clip.ambient = c.ambient;
        clip.curves.push_back({"", "localPosition.x", Line(0, 0, 0.5f, 1)});
        object->AddComponent<ClipPlayer>()->clip = &clip;
        // Drops any note left by the setup or the case before, which would otherwise count towards
        // this one.
        Motion::TakeOneShot();
        EXPECT_NEAR(noted(60), c.notedInTheFirstSecond, 1) << c.what;
        Destroy(object);
        StepFrames(1);
    }

    // The ghost's animator: its hidden loop is ambient, the reveal and the blend after it are not.
    SceneObject* ghost = CreateObject("Ghost");
    ghost->AddComponent<EventProbe>();
    auto* animator = ghost->AddComponent<Animator>();
    animator->controller = &GhostController();
    StepFrames(1);
    EXPECT_EQ(noted(30), 0) << "hidden";
    animator->SetTrigger("Reveal");
    // Reveal takes 0.5 * 60 = 30 frames and the blend 0.25 * 60 = 15, together 45.
    EXPECT_NEAR(noted(45), 45, 2) << "the reveal, then the blend into idle";
    EXPECT_EQ(noted(30), 0) << "idle";
}

} // namespace
