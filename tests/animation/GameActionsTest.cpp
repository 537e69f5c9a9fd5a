/*
 * Checks the helpers that run a callback after a time, a condition or a frame, those that play
 * sounds, and those that search an object tree for components. The waits are routines, so they run
 * on a component made by the fixture and advance as the test steps frames; their callbacks write
 * to locals captured by reference. The sound and hierarchy helpers act at once, and their results
 * are read without stepping.
 */
#include "core/GameActions.h"

#include "TriggerFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Clock.h"

#include <set>

using namespace Tamboro::Tools;
using animation_tests::Runner;
using platform::SceneObject;

namespace {

class GameActionsTest : public testing_support::EngineFixture {
protected:
    // Initialised after the engine fixture's own constructor has run, which is what makes
    // CreateObject usable here.
    Runner* runner = CreateObject("Runner")->AddComponent<Runner>();
};

TEST_F(GameActionsTest, TimerFiresOnTheFirstFrameAtItsTime) {
    // Stays -1 until the callback stores the number of the frame it ran in.
    int fired = -1;
    int frame = 0;
    runner->StartRoutine(GameActions::Timer(1.5f, [&] { fired = frame; }));
    // The cap of 120 frames, 2 s of game time, ends the loop even if the timer never fires.
    while (frame < 120 && fired < 0) {
        // Counted before the step, so a callback running inside the step sees the number of its
        // own frame.
        ++frame;
        StepFrames(1);
    }
    // 1.5 s of 1/60 s steps is 90 frames, give or take the rounding of the sum.
    EXPECT_GE(fired, 90);
    EXPECT_LE(fired, 91);

    bool atOnce = false;
    runner->StartRoutine(GameActions::Timer(0.0f, [&] { atOnce = true; }));
    EXPECT_TRUE(atOnce) << "a timer of 0 finishes at its first test, inside the start";

    std::vector<std::any> handed;
    // A negative time also finishes inside the start: the data is checked with no frame stepped.
    // This overload hands the callback the list given as the last argument.
    runner->StartRoutine(GameActions::Timer(-1.0f,
                                            [&](const std::vector<std::any>& datas) { handed = datas; },
                                            {std::any(7), std::any(std::string("x"))}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(handed[0]), 7);
}

TEST_F(GameActionsTest, TimerStandsStillAtTimeScaleZero) {
    bool fired = false;
    runner->StartRoutine(GameActions::Timer(0.5f, [&] { fired = true; }));
    platform::Time::SetTimeScale(0.0f);
    // 120 frames would be 2 s at normal speed, four times the timer's 0.5 s.
    StepFrames(120);
    EXPECT_FALSE(fired);
    platform::Time::SetTimeScale(1.0f);
    StepSeconds(0.55f);
    EXPECT_TRUE(fired);
}

TEST_F(GameActionsTest, FrameWaits) {
    bool condition = false;
    std::vector<std::string> order;
    // Started first but held back by its condition, so it must not appear in the order until a
    // later frame.
    runner->StartRoutine(
        GameActions::WaitUntil([&] { return condition; }, [&] { order.push_back("until"); }));
    runner->StartRoutine(GameActions::WaitNull([&] { order.push_back("null"); }));
    runner->StartRoutine(GameActions::WaitEndOfFrame([&] { order.push_back("end of frame"); }));
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    // Both waits end in the same frame, the plain one before the end-of-frame one.
    EXPECT_EQ(order, (std::vector<std::string>{"null", "end of frame"}));
    condition = true;
    StepFrames(1);
    EXPECT_EQ(order.back(), "until");
}

TEST_F(GameActionsTest, SoundShortcuts) {
    auto* source = CreateObject("Speaker")->AddComponent<platform::AudioSource>();
    // Owns the clips for the whole test, while the list below refers to them.
    std::vector<std::unique_ptr<platform::AudioClip>> owned;
    std::vector<platform::Ref<platform::AudioClip>> clips;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(platform::AudioClip::Create("c" + std::to_string(i), 1, 8000,
                                                    std::vector<std::int16_t>(8000, 100)));
        clips.emplace_back(owned.back().get());
    }
    // A missing clip, source or list leaves the source silent. The casts pick the overload, since
    // a bare nullptr would fit both the clip and the list pointer.
    GameActions::PlaySound(source, static_cast<platform::AudioClip*>(nullptr));
    GameActions::PlaySound(nullptr, owned[0].get());
    GameActions::PlaySound(source, static_cast<std::vector<platform::Ref<platform::AudioClip>>*>(nullptr),
                           true);
    EXPECT_FALSE(source->isPlaying());

    GameActions::PlaySound(source, &clips);
    EXPECT_EQ(source->clip.get(), owned[2].get()) << "in list order, so the last is heard";
    EXPECT_TRUE(source->isPlaying());

    std::set<platform::AudioClip*> drawn;
    // With even draws, the chance that 60 of them miss a given clip of three is (2/3)^60, below
    // one in a billion.
    for (int i = 0; i < 60; ++i) {
        GameActions::PlaySound(source, &clips, true);
        drawn.insert(source->clip.get());
    }
    EXPECT_EQ(drawn.size(), 3u);
}

// A labelled component, so that a result shows which one the search found and in what order.
class Tag : public platform::Behaviour {
public:
    explicit Tag(std::string text = {}) : label(std::move(text)) {}
    std::string label;
};

TEST_F(GameActionsTest, HierarchySearchesDepthFirst) {
    // The tree is Root (A, B) with children First, which holds DeepEyes (C), and SecondEyes (D).
    // Depth first gives ABCD; going level by level would give ABDC.
    SceneObject* root = CreateObject("Root");
    root->AddComponent<Tag>("A");
    root->AddComponent<Tag>("B");
    SceneObject* first = CreateObject("First");
    first->SetParentObject(root);
    SceneObject* deep = CreateObject("DeepEyes");
    deep->SetParentObject(first);
    deep->AddComponent<Tag>("C");
    SceneObject* second = CreateObject("SecondEyes");
    second->SetParentObject(root);
    second->AddComponent<Tag>("D");

    std::string labels;
    for (Tag* tag : GameActions::GetComponentsHierarchy<Tag>(root)) {
        labels += tag->label;
    }
    EXPECT_EQ(labels, "ABCD");
    // First has no tag itself, so the search has to go down to its child.
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(first)->label, "C");
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(
                  root, std::function<bool(Tag*)>([](Tag* t) { return t->label == "D"; }))
                  ->label,
              "D");
    EXPECT_EQ(
        GameActions::GetComponentHierarchy<Tag>(deep, std::function<bool(Tag*)>([](Tag*) { return false; })),
        nullptr);
    // The last argument asks for matching case: "deepeyes" finds DeepEyes only when it is false.
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(root, std::string("deepeyes"), true), nullptr);
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(root, std::string("deepeyes"), false)->label, "C");
    // The list form accepts part of a name: "eyes" is in DeepEyes and SecondEyes once case is
    // ignored.
    EXPECT_EQ(GameActions::GetComponentsHierarchy<Tag>(root, std::string("eyes"), true).size(), 0u);
    EXPECT_EQ(GameActions::GetComponentsHierarchy<Tag>(root, std::string("eyes"), false).size(), 2u);
}

} // namespace
