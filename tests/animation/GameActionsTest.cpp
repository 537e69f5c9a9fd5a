#include "core/GameActions.h"

#include "TriggerFixture.h"
#include "platform/time/Clock.h"

using namespace Tamboro::Tools;
using animation_tests::Runner;
using platform::SceneObject;

namespace {

class GameActionsTest : public testing_support::EngineFixture {
protected:
    Runner* runner = CreateObject("Runner")->AddComponent<Runner>();
};

TEST_F(GameActionsTest, TimerFiresOnTheFirstFrameAtItsTime) {
    int fired = -1;
    int frame = 0;
    runner->StartRoutine(GameActions::Timer(1.5f, [&] { fired = frame; }));
    while (frame < 120 && fired < 0) {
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
    StepFrames(120);
    EXPECT_FALSE(fired);
    platform::Time::SetTimeScale(1.0f);
    StepSeconds(0.55f);
    EXPECT_TRUE(fired);
}

TEST_F(GameActionsTest, FrameWaits) {
    bool condition = false;
    std::vector<std::string> order;
    runner->StartRoutine(
        GameActions::WaitUntil([&] { return condition; }, [&] { order.push_back("until"); }));
    runner->StartRoutine(GameActions::WaitNull([&] { order.push_back("null"); }));
    runner->StartRoutine(GameActions::WaitEndOfFrame([&] { order.push_back("end of frame"); }));
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"null", "end of frame"}));
    condition = true;
    StepFrames(1);
    EXPECT_EQ(order.back(), "until");
}

class Tag : public platform::Behaviour {
public:
    explicit Tag(std::string text = {}) : label(std::move(text)) {}
    std::string label;
};

TEST_F(GameActionsTest, HierarchySearchesDepthFirst) {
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
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(first)->label, "C");
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(
                  root, std::function<bool(Tag*)>([](Tag* t) { return t->label == "D"; }))
                  ->label,
              "D");
    EXPECT_EQ(
        GameActions::GetComponentHierarchy<Tag>(deep, std::function<bool(Tag*)>([](Tag*) { return false; })),
        nullptr);
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(root, std::string("deepeyes"), true), nullptr);
    EXPECT_EQ(GameActions::GetComponentHierarchy<Tag>(root, std::string("deepeyes"), false)->label, "C");
    EXPECT_EQ(GameActions::GetComponentsHierarchy<Tag>(root, std::string("eyes"), true).size(), 0u);
    EXPECT_EQ(GameActions::GetComponentsHierarchy<Tag>(root, std::string("eyes"), false).size(), 2u);
}

} // namespace
