// The menu's ways out of the game, as a player meets them: the information button and the rate
// button open pop-ups drawn over the menu, and nothing leaves the game without a right answer.
#include "gate/InfoMenu.h"
#include "gate/ParentalCheckManager.h"
#include "gate/RateMeStore.h"
#include "gate/SendMail.h"
#include "platform/device/LocalClock.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/dialogs/PooledDialogBox.h"

namespace {

using namespace platform;
using namespace Tamboro::Tools;

// Each test starts in a loaded Menu scene on a fixed date, with drawing sent to a recording
// backend. The helpers find objects by path and turn them into screen points, so taps go through
// the same input route as a player's.
class MenuPopUpsTest : public testing_support::EngineFixture {
protected:
    MenuPopUpsTest() {
        // The date is set before the scene loads, so whatever reads this clock gets the same day
        // on each run. Against 2025 the tests below have 2019 refused and 1984 accepted.
        LocalClock::SetTestTime(LocalDateTime::Of(2025, 5, 20));
        engine().SetDrawer(&renderer);
        EXPECT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
        StepFrames(2);
    }
    ~MenuPopUpsTest() override {
        // The renderer is a member here and is destroyed before the base fixture, so the engine
        // has to drop its pointer first.
        engine().SetDrawer(nullptr);
        // The test time is static and would outlive this fixture; clearing it keeps the fixed date
        // out of later tests.
        LocalClock::SetTestTime(std::nullopt);
    }

    /// The object at a path below the menu's canvas, or below the object of a pop-up (its root is
    /// renamed after the singleton it holds: "[SINGLETON]InfoMenu<InfoMenu>").
    SceneObject* Find(const std::string& root, const std::string& path) {
        // A root name that matches no branch leaves this null, and the result is then null as
        // well, just as for a path that leads nowhere.
        SceneObject* top = nullptr;
        if (root == "Menu Canvas") {
            for (SceneObject* candidate : world().activeScene().GetRootGameObjects()) {
                top = candidate->name() == root ? candidate : top;
            }
        } else if (root == "ParentalGate") {
            top = &ParentalCheckManager::Instance()->sceneObject();
        } else if (root == "RateMe") {
            top = &RateMeStore::Instance()->sceneObject();
        } else if (root == "Information") {
            top = &InfoMenu::Instance()->sceneObject();
        }
        Transform* found = top != nullptr ? top->transform().Find(path) : nullptr;
        return found != nullptr ? &found->sceneObject() : nullptr;
    }
    // A missing object is recorded as a failure and gives the zero point, so the caller goes on
    // and taps there instead of following a null pointer.
    glm::vec2 Centre(const std::string& root, const std::string& path) {
        SceneObject* object = Find(root, path);
        EXPECT_NE(object, nullptr) << root << "/" << path;
        if (object == nullptr) {
            return {};
        }
        // The canvas is looked up from the object itself, since the bounds depend on the canvas
        // that draws it.
        return CanvasRenderer::ScreenBounds(object->GetComponentInParent<Canvas>()->drawingCanvas(), *object)
            .center();
    }
    /// Once the gate has popped in, its keys in turn.
    void TapYear(const std::string& year) {
        StepSeconds(0.3f);
        for (const char digit : year) {
            // Each key object is named after its digit, so "2019" taps Keys/2, Keys/0, Keys/1 and
            // Keys/9. The place is worked out afresh for each tap.
            Tap(Centre("ParentalGate", "Panel/Window/Keys/" + std::string(1, digit)));
        }
        // Leaves time for the answer to be judged and for the gate to hide after a right one.
        StepSeconds(0.6f);
    }
    // A null pop-up counts as not shown, so an expectation of false also holds when there is no
    // instance.
    bool Shown(PopUpBase* popUp) { return popUp != nullptr && popUp->shown(); }
    // Press and release fall in separate frames, so one frame runs with the key held and one after
    // it is let go.
    void Press(Key key) {
        KeyDown(key);
        StepFrames(1);
        KeyUp(key);
        StepFrames(1);
    }
    // Climbs the parents starting with the object itself, so the root counts as under itself. A
    // null object gives false.
    static bool Under(const SceneObject* object, const SceneObject& root) {
        for (; object != nullptr; object = object->parent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    }
    // Under test an address is logged instead of opened, so these messages stand for the ways out
    // taken. The count adds up over the test.
    int Opened() { return log().Count(LogLevel::Message, "not opened:"); }

    // Must stay declared before the renderer: members are built in this order, and the renderer is
    // given the backend.
    headless::RecordingRenderBackend backend{{1280, 720}};
    WorldRenderer renderer{backend};
};

TEST_F(MenuPopUpsTest, TheInformationPanelOpensBehindTheGateAndItsLinksAskAgain) {
    const glm::vec2 play = Centre("Menu Canvas", "Play");
    Tap(Centre("Menu Canvas", "Information Button"));
    ParentalCheckManager* gate = ParentalCheckManager::Instance();
    ASSERT_TRUE(Shown(gate));
    EXPECT_FALSE(Shown(InfoMenu::Instance()));
    // The gate's dimmed night covers the play button and takes its taps.
    Tap(play + glm::vec2(0.0f, 100.0f));
    StepFrames(2);
    EXPECT_EQ(world().activeScene().name(), "Menu");

    // The wrong year leaves the gate up, so the second year can be typed without opening it again.
    TapYear("2019");
    EXPECT_TRUE(Shown(gate));
    TapYear("1984");
    EXPECT_FALSE(Shown(gate));
    ASSERT_TRUE(Shown(InfoMenu::Instance()));
    EXPECT_EQ(world().activeScene().name(), "Menu");

    // The right answer given a moment ago is not remembered: a link inside the panel brings the
    // gate back.
    Tap(Centre("Information", "Panel/Window/Other Games"));
    ASSERT_TRUE(Shown(gate));
    // Escape closes the gate as a refusal. No address is logged, and the panel underneath stays,
    // so one key press closes one pop-up.
    KeyDown(Key::Escape);
    StepFrames(1);
    KeyUp(Key::Escape);
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown(gate));
    EXPECT_EQ(Opened(), 0);
    EXPECT_TRUE(Shown(InfoMenu::Instance()));

    Tap(Centre("Information", "Panel/Window/Other Games"));
    EXPECT_TRUE(Shown(gate));
    TapYear("1984");
    // Exactly one, though the link was tapped twice: the request refused with Escape was dropped,
    // not kept for the next right answer.
    EXPECT_EQ(Opened(), 1);
    EXPECT_TRUE(log().Contains("not opened: https://"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(MenuPopUpsTest, EveryContactMailBeginsWithItsWritingLineFromTheTable) {
    std::vector<SendMail*> mails;
    for (PopUpBase* popUp : std::vector<PopUpBase*>{InfoMenu::Instance(), RateMeStore::Instance()}) {
        ASSERT_NE(popUp, nullptr);
        // The true argument takes in inactive objects too, which is needed because neither pop-up
        // has been opened yet.
        for (SendMail* mail : popUp->sceneObject().GetComponentsInChildren<SendMail>(true)) {
            mails.push_back(mail);
        }
    }
    // Stops the loop below from passing over an empty or partial list.
    ASSERT_EQ(mails.size(), 2u) << "the information panel's and the rating prompt's";
    for (const SendMail* mail : mails) {
        // A mail is composed when its panel first shows.
        for (Transform* shown = &mail->transform(); shown != nullptr; shown = shown->parent()) {
            // An object is active in the hierarchy only if all its ancestors are, so the walk goes
            // on up to the topmost one.
            shown->sceneObject().SetActive(true);
        }
        // Searching backwards from position 0 can match only at the start, so the result is 0 for
        // a right beginning and npos otherwise.
        EXPECT_EQ(mail->infos.rfind("[Write your message above this line]\n", 0), 0u) << mail->infos;
    }
}

TEST_F(MenuPopUpsTest, TheRateButtonShowsTheStarsAndFourOfThemLeadToTheStoreThroughTheGate) {
    Tap(Centre("Menu Canvas", "Rate Button"));
    RateMeStore* store = RateMeStore::Instance();
    ASSERT_TRUE(Shown(store));
    Tap(Centre("RateMe", "Panel/Window/Rate Panel/Stars/Star 4"));
    // Stars are named from one but counted from zero, so "Star 4" is 3.
    EXPECT_EQ(store->clicked(), 3);
    Tap(Centre("RateMe", "Panel/Window/Rate Panel/Validate"));
    ASSERT_TRUE(Shown(ParentalCheckManager::Instance()));
    // The star pop-up goes away while the gate waits; the address still comes only after the year.
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown(store));
    EXPECT_EQ(Opened(), 0);
    TapYear("1984");
    EXPECT_EQ(Opened(), 1);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(MenuPopUpsTest, ThePrivacyBoxTakesItsAddressFromTheDialogDataAndOpensItThroughTheGate) {
    Tap(Centre("Menu Canvas", "Information Button"));
    TapYear("1984");
    StepSeconds(0.3f);
    // The game's version at the foot of the window, for a grown-up writing to us.
    Transform* version = InfoMenu::Instance()->transform().Find("Panel/Window/Version");
    ASSERT_NE(version, nullptr);
    const Text* line = version->sceneObject().GetComponent<Text>();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->text.find("0.1.0"), std::string::npos) << line->text;
    Tap(Centre("Information", "Panel/Window/Privacy"));
    // The privacy button closes the panel and brings up the dialog box without asking. The gate
    // comes one step later, at the box's own button.
    StepSeconds(0.6f);

    EXPECT_FALSE(Shown(InfoMenu::Instance()));
    SceneObject* box = &PooledDialogBox::Instance()->sceneObject();
    // A row keeps its template's name; the elements are named after their labels.
    Transform* read = box->transform().Find("Dialog/Window/Content/Row/Read");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->sceneObject().activeInHierarchy());
    StepSeconds(0.3f);
    // Centre cannot be used here, because Find knows no root name for the dialog box.
    Tap(CanvasRenderer::ScreenBounds(read->sceneObject().GetComponentInParent<Canvas>()->drawingCanvas(),
                                     read->sceneObject())
            .center());
    ASSERT_TRUE(Shown(ParentalCheckManager::Instance()));
    EXPECT_EQ(Opened(), 0);
    TapYear("1984");
    EXPECT_TRUE(log().Contains("not opened: https://gloomfen.example/privacy"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// A pop-up holds the keys: with the gate open no arrow reaches the menu behind it and Enter
// presses nothing there; once it hides, the selection is where it was.
TEST_F(MenuPopUpsTest, ThePopUpShownHoldsTheArrowsAndEnterAndGivesTheSelectionBack) {
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    SceneObject* info = Find("Menu Canvas", "Information Button");
    // Return presses whatever is selected, so selecting the button first opens the gate by keys
    // alone. It is also the selection expected back at the end.
    events->SetSelectedGameObject(info);
    Press(Key::Return);
    ParentalCheckManager* gate = ParentalCheckManager::Instance();
    ASSERT_TRUE(Shown(gate));
    StepSeconds(0.3f);
    // The walk pushes several times in each direction, so a step off the edge of the gate's keys
    // would be noticed at the very press that made it.
    for (const Key key :
         {Key::Right, Key::Right, Key::Down, Key::Down, Key::Down, Key::Left, Key::Up, Key::Up, Key::Up,
          Key::Up, Key::Left, Key::Left, Key::Left, Key::Down, Key::Right}) {
        Press(key);
        const SceneObject* selected = events->currentSelectedGameObject();
        ASSERT_NE(selected, nullptr);
        EXPECT_TRUE(Under(selected, gate->sceneObject())) << selected->name() << " is behind the gate";
    }
    Press(Key::Return);
    EXPECT_FALSE(Shown(RateMeStore::Instance()));
    EXPECT_FALSE(Shown(InfoMenu::Instance()));
    EXPECT_EQ(world().activeScene().name(), "Menu");

    Press(Key::Escape);
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown(gate));
    EXPECT_EQ(events->currentSelectedGameObject(), info);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// The menu's back key asks first, with a picture: no stays and gives the keys back, a second
// back key or yes leaves.
TEST_F(MenuPopUpsTest, TheBackKeyInTheMenuAsksBeforeLeavingAndNoStays) {
    EventSystem* events = EventSystem::current();
    SceneObject* leave = Find("Menu Canvas", "Leave");
    ASSERT_NE(leave, nullptr);
    SceneObject* play = Find("Menu Canvas", "Play");
    events->SetSelectedGameObject(play);
    Press(Key::Escape);
    ASSERT_TRUE(leave->activeInHierarchy());
    EXPECT_FALSE(engine().quitRequested());
    // The question opens with the staying answer selected, so a hasty Enter does not leave the
    // game.
    EXPECT_EQ(events->currentSelectedGameObject(), Find("Menu Canvas", "Leave/No Stay"));
    for (const Key key : {Key::Left, Key::Up, Key::Right, Key::Down, Key::Left}) {
        Press(key);
        EXPECT_TRUE(Under(events->currentSelectedGameObject(), *leave)) << "the keys left the question";
    }
    // The walk above ended with Left, so one Right brings the selection back to the answer that
    // stays before Return presses it.
    Press(Key::Right);
    Press(Key::Return);
    EXPECT_FALSE(leave->activeInHierarchy());
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(events->currentSelectedGameObject(), play);

    Press(Key::Escape);
    ASSERT_TRUE(leave->activeInHierarchy());
    // With the question already open, the same key means yes.
    Press(Key::Escape);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MenuPopUpsTest, TheLeaveQuestionsYesLeaves) {
    Press(Key::Escape);
    ASSERT_TRUE(Find("Menu Canvas", "Leave")->activeInHierarchy());
    // The pointer's way to the answer; the test before this one uses keys only.
    Tap(Centre("Menu Canvas", "Leave/Yes Leave"));
    EXPECT_TRUE(engine().quitRequested());
}

} // namespace
