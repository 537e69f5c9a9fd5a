/*
 * Shows and hides pop-ups in a running engine and checks what they do to the rest of the game:
 * touches are paused, held presses cancelled and the back key taken over while one is shown. Make
 * builds a pop-up by hand and registers it as the singleton of its class, so a test with two at
 * once needs two classes. Hiding is delayed, so the tests step game time before they look at the
 * panel again.
 */
#include "input/Exit.h"
#include "input/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/dialogs/PopUpBase.h"

namespace {

using namespace Tamboro::Tools;

class FirstPopUp : public PopUpBase {};
class SecondPopUp : public PopUpBase {
public:
    int OffsetCanvas() const override { return 3; }
};

// Reads the panel's own flag, not whether its parents are active; a missing panel counts as
// hidden.
bool PanelShown(const PopUpBase& popUp) {
    const platform::SceneObject* panel = popUp.panel.get();
    return panel != nullptr && panel->activeSelf();
}

// The list must not be empty, since front() is taken unchecked; a button reference that has become
// null is skipped.
void PressQuit(const PopUpBase& popUp) {
    if (platform::Button* quit = popUp.buttonsQuit.front().get()) {
        quit->Press();
    }
}

class PopUpTest : public testing_support::EngineFixture {
protected:
    PopUpTest() { manager = TouchEventManager::Instance(); }

    /// A pop-up on a canvas with a panel holding a quit button, set up as its class's singleton.
    template <class P> P* Make(const std::string& name) {
        platform::SceneObject* root = CreateObject(name);
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>();
        platform::SceneObject* panel = CreateObject("Panel");
        panel->SetParentObject(root);
        platform::SceneObject* quit = CreateObject("Quit");
        quit->SetParentObject(panel);
        P* popUp = root->AddComponent<P>();
        popUp->panel = panel;
        popUp->buttonsQuit.emplace_back(quit->AddComponent<platform::Button>());
        // The panel and the quit button are assigned before this call, so they are in place when
        // the pop-up is first asked for as an instance.
        EXPECT_EQ(PopUpBase::GetInstance<P>(), popUp);
        return popUp;
    }

    void PressBack() {
        KeyDown(platform::Key::Escape);
        StepFrames(1);
        // Only queued here: the release is handled in the next frame the caller runs, so step
        // again before another press.
        KeyUp(platform::Key::Escape);
    }

    /// A held press: a subscriber to every release record the dispatcher sends.
    void HoldAPress() {
        // Shared: the dispatcher outlives the fixture's own members and cancels once more at its end.
        manager->OnRelease().Add(PointerCallback::From(
            [seen = received](const PointerDataPtr& data) { seen->push_back(data->Type()); }));
    }

    TouchEventManager* manager = nullptr;
    std::shared_ptr<std::vector<PointerData::TypeEvent>> received =
        std::make_shared<std::vector<PointerData::TypeEvent>>();
};

TEST_F(PopUpTest, ShownItPausesTouchesCancelsHeldOnesAndHidesAfterItsDelay) {
    auto* popUp = Make<FirstPopUp>("Gate");
    EXPECT_EQ(popUp->sceneObject().name(), "Gate<FirstPopUp>");
    EXPECT_EQ(popUp->GetComponent<platform::Canvas>()->sortingOrder, 32757);
    EXPECT_FALSE(PanelShown(*popUp));
    EXPECT_FALSE(manager->paused());

    HoldAPress();
    popUp->Display();
    EXPECT_TRUE(manager->paused());
    EXPECT_EQ(*received, std::vector<PointerData::TypeEvent>{PointerData::TypeEvent::Cancel});
    EXPECT_TRUE(PanelShown(*popUp));

    PressQuit(*popUp);
    // A second press during the delay must not upset the hiding: the panel is still there after
    // 0.4 s (24 frames) and gone after 0.6 s (36 frames).
    PressQuit(*popUp);
    StepSeconds(0.4f);
    EXPECT_TRUE(PanelShown(*popUp));
    EXPECT_TRUE(manager->paused());
    StepSeconds(0.2f);
    EXPECT_FALSE(PanelShown(*popUp));
    EXPECT_FALSE(manager->paused());
    // Nothing is left subscribed to the back key, even after the doubled quit.
    EXPECT_EQ(Exit::Instance()->toInterract().Count(), 0u);
}

TEST_F(PopUpTest, TheBackKeyHidesTheNewestAndTouchesComeBackWithTheLast) {
    auto* older = Make<FirstPopUp>("Older");
    auto* newer = Make<SecondPopUp>("Newer");
    // An offset of 3 gives 32764, above the 32757 of a pop-up with the default offset.
    EXPECT_EQ(newer->GetComponent<platform::Canvas>()->sortingOrder, 32764);
    older->Display();
    newer->Display();

    PressBack();
    StepSeconds(0.6f);
    EXPECT_FALSE(PanelShown(*newer));
    EXPECT_TRUE(PanelShown(*older));
    // One pop-up is still open, so the touches stay paused; hiding the newer one alone must not
    // resume them.
    EXPECT_TRUE(manager->paused());

    PressBack();
    StepSeconds(0.6f);
    EXPECT_FALSE(PanelShown(*older));
    EXPECT_FALSE(manager->paused());
    // Both back presses were used up by the pop-ups and neither reached the game as a wish to
    // quit.
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(PopUpTest, APopUpDestroyedWhileShownLeavesTheDispatcherRunning) {
    auto* popUp = Make<FirstPopUp>("Doomed");
    popUp->Display();
    ASSERT_TRUE(manager->paused());
    platform::Destroy(&popUp->sceneObject());
    // The destruction has taken effect once this frame is over. popUp dangles from then on, so
    // only the dispatcher and the static list are checked.
    StepFrames(1);
    EXPECT_FALSE(manager->paused());
    EXPECT_TRUE(PopUpBase::ShownPopUps().empty());
}

} // namespace
