/*
 * Presses the back key through simulated frames and checks which entry of the shared Exit stack
 * answers. Components put themselves on the stack when they are enabled, and a press goes to the
 * top entry: a register resolves and leaves, a catcher stays and absorbs it. A press that finds
 * the stack empty asks the engine to quit. The tests follow this through the stack's count, its
 * top entry and the active state of the panels.
 */
#include "input/BackButtonCatcher.h"
#include "input/BackButtonRegister.h"
#include "input/BackButtonReverseRegister.h"
#include "input/BackButtonThroughUI.h"
#include "input/Exit.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tamboro::Tools;

class BackKeyTest : public testing_support::EngineFixture {
protected:
    // Down and up get a frame each, so a second call is seen as a new press and not as a key still
    // held.
    void PressBack() {
        KeyDown(platform::Key::Escape);
        StepFrames(1);
        KeyUp(platform::Key::Escape);
        StepFrames(1);
    }

    /// A shown panel whose register hides it.
    std::pair<platform::SceneObject*, BackButtonRegister*> Panel(const std::string& name) {
        platform::SceneObject* panel = CreateObject(name);
        auto* backRegister = panel->AddComponent<BackButtonRegister>();
        // The object is already active, so the register is on the stack before it has a target;
        // that is enough, because the target is hidden at the press.
        backRegister->toRegister.emplace_back(panel);
        return {panel, backRegister};
    }

    std::size_t StackSize() { return Exit::Instance()->toInterract().Count(); }
};

TEST_F(BackKeyTest, TheNewestRegisterIsResolvedAndLeavesTheStack) {
    auto [older, olderRegister] = Panel("Older");
    auto [newer, newerRegister] = Panel("Newer");
    EXPECT_EQ(StackSize(), 2u);

    PressBack();
    EXPECT_FALSE(newer->activeSelf());
    EXPECT_TRUE(older->activeSelf());
    EXPECT_EQ(StackSize(), 1u);
    PressBack();
    EXPECT_FALSE(older->activeSelf());
    // The press that empties the stack does not also quit.
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(BackKeyTest, ACatcherOnTopSwallowsEveryPress) {
    auto [panel, backRegister] = Panel("Panel");
    auto* catcher = CreateObject("Catcher")->AddComponent<BackButtonCatcher>();
    PressBack();
    PressBack();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Exit::Instance()->toInterract().Peek().get(), catcher);

    // Disabling takes the catcher off at once, without a frame in between, which leaves the
    // panel's register on top.
    catcher->SetEnabled(false);
    EXPECT_EQ(StackSize(), 1u);
    PressBack();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BackKeyTest, AReverseRegisterHidesWhenEnabledAndShowsOnThePress) {
    platform::SceneObject* hint = CreateObject("Hint");
    platform::SceneObject* holder = CreateObject("Holder");
    // Enabling is what hides the hint, so the holder stays inactive until the hint is in the list.
    holder->SetActive(false);
    auto* reverse = holder->AddComponent<BackButtonReverseRegister>();
    reverse->toRegister.emplace_back(hint);
    holder->SetActive(true);
    EXPECT_FALSE(hint->activeSelf());

    PressBack();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(StackSize(), 0u);
    reverse->Reload();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(BackKeyTest, ARegisterThroughTheInterfaceClicksItsButtonAndLeavesWhenDisabled) {
    platform::SceneObject* holder = CreateObject("Back Button");
    auto* button = holder->AddComponent<platform::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    holder->SetActive(false);
    auto* through = holder->AddComponent<BackButtonThroughUI>();
    through->buttonExit = button;
    holder->SetActive(true);
    PressBack();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(StackSize(), 0u);

    // The click took the entry off while the component stayed enabled, so it must go off and on to
    // register again.
    through->SetEnabled(false);
    through->SetEnabled(true);
    EXPECT_EQ(StackSize(), 1u);
    through->SetEnabled(false);
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(BackKeyTest, RegistersLeaveFromTheMiddleAndWhenFreed) {
    auto [bottom, bottomRegister] = Panel("Bottom");
    auto [middle, middleRegister] = Panel("Middle");
    auto [top, topRegister] = Panel("Top");
    middleRegister->UnRegister();
    // Repeating the call must not remove a neighbour: the count stays 2.
    middleRegister->UnRegister();
    EXPECT_EQ(StackSize(), 2u);

    platform::Destroy(top);
    StepFrames(1);
    PressBack();
    EXPECT_FALSE(bottom->activeSelf());
    EXPECT_TRUE(middle->activeSelf());
}

TEST_F(BackKeyTest, AButtonResolvesItsRegisterOnlyWhenItIsOnTop) {
    auto [below, belowRegister] = Panel("Below");
    auto [above, aboveRegister] = Panel("Above");
    Exit::Instance()->ClickAutoResolve(belowRegister);
    EXPECT_TRUE(below->activeSelf()) << "not on top: nothing";
    EXPECT_TRUE(above->activeSelf());
    EXPECT_EQ(StackSize(), 2u);
    Exit::Instance()->ClickAutoResolve(aboveRegister);
    EXPECT_FALSE(above->activeSelf());
    EXPECT_TRUE(below->activeSelf());
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_EQ(Exit::Instance()->toInterract().Peek().get(), belowRegister);
}

TEST_F(BackKeyTest, AnEmptyStackQuitsTheGame) {
    // No register is added here, so this call makes sure an Exit exists to hear the key.
    Exit::Instance();
    PressBack();
    EXPECT_TRUE(log().Contains("Exit application by user request."));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(BackKeyTest, ADeviceCancelIsTheBackKeyToo) {
    auto [panel, backRegister] = Panel("Panel");
    input().Push({platform::InputEvent::Kind::Cancel, 0, {}, platform::Key::Unknown});
    StepFrames(1);
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
