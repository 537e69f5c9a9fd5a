/*
 * Checks when the game asks for a rating and where each answer leads. What carries over between
 * launches is held in the preferences, so a test plays several days by calling Launch with a date
 * and RestartEngine in between. The counter made by Launch counts days, sessions and games, and
 * asks through the star pop-up once enough have gathered. Tests that press stars build that pop-up
 * first, then launch, then rate, and type a year where the store is behind the gate. Addresses are
 * read from the log, since none is opened.
 */
#include "GateScene.h"
#include "gate/RateMeCaller.h"
#include "gate/RateMeStore.h"
#include "gate/RateMe_Linker.h"
#include "gate/RequestRateMeBySessionCount.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

namespace {

using gate_testing::GateScene;
using namespace Tamboro::Tools;

platform::Preferences& Prefs() {
    return platform::Preferences::Current();
}

class RatingTest : public GateScene {
protected:
    RatingTest() {
        // Stored counts outlive an engine, so each test has to begin by wiping what an earlier one
        // left.
        Prefs().DeleteAll();
        Prefs().Save();
    }

    /// A launch of the game on that day: a fresh engine whose counter counts it.
    RateMeStarter* Launch(int year, int month, int day) {
        // The day has to be set before the component is added: the launch is counted as it is
        // added, and tests read the counts straight afterwards without stepping a frame.
        SetToday(year, month, day);
        platform::SceneObject* object = CreateObject("Counter");
        auto* starter = object->AddComponent<RateMeStarter>();
        starter->_googleLink = "https://example.org/store";
        EXPECT_EQ(RateMeStarter::Instance(), starter);
        return starter;
    }

    /// The star pop-up with five stars, each a button with a "Full" picture, and its two panels.
    RateMeStore* StarPopUp() {
        platform::SceneObject* root = CreateObject("Rate");
        platform::SceneObject* panel = CreateObject("Panel");
        panel->SetParentObject(root);
        auto* store = root->AddComponent<RateMeStore>();
        store->panel = panel;
        platform::SceneObject* stars = CreateObject("Stars");
        store->rateMePanel = stars;
        store->mailPanel = CreateObject("Contact");
        for (int i = 0; i < 5; ++i) {
            platform::SceneObject* star = CreateObject("Star" + std::to_string(i));
            star->SetParentObject(stars);
            star->AddComponent<platform::Button>();
            platform::SceneObject* full = CreateObject("Star Full");
            // The picture is the star's first and only child, which is where Lit looks for it.
            full->SetParentObject(star);
            full->AddComponent<platform::Image>();
            store->stars.emplace_back(star);
        }
        store->validate = CreateObject("Validate")->AddComponent<platform::Button>();
        EXPECT_EQ(RateMeStore::Instance(), store);
        return store;
    }

    // A star counts as lit when its first child is active. Empty references and stars without
    // children add nothing.
    static int Lit(const RateMeStore& store) {
        int lit = 0;
        for (const auto& star : store.stars) {
            const platform::SceneObject* object = star.get();
            if (object != nullptr && !object->children().empty()) {
                lit += object->children().front()->activeSelf() ? 1 : 0;
            }
        }
        return lit;
    }

    // Returns void because ASSERT needs it. A missing button ends only this helper with a failure;
    // the calling test goes on.
    static void Press(platform::SceneObject* object) {
        platform::Button* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
        ASSERT_NE(button, nullptr);
        button->Press();
    }

    // Stars are numbered from zero, so 3 is the fourth one. An index out of range throws from
    // at().
    static void Rate(RateMeStore& store, int star) {
        Press(store.stars.at(static_cast<std::size_t>(star)).get());
        platform::Button* validate = store.validate.get();
        ASSERT_NE(validate, nullptr);
        validate->Press();
    }

    // An empty reference counts as inactive.
    static bool Active(const platform::Ref<platform::SceneObject>& object) {
        return object && object->activeSelf();
    }
};

TEST_F(RatingTest, TheFirstLaunchEverStartsTheCountsAndKeepsToday) {
    RateMeStarter* starter = Launch(2025, 3, 10);
    EXPECT_EQ(starter->countDays(), 0);
    EXPECT_EQ(starter->countSession(), 1);
    EXPECT_EQ(starter->countGame(), 0);
    // 10 March 2025 is day 31 + 28 + 10 = 69 of its year.
    EXPECT_EQ(Prefs().GetInt("lastDayPlayed"), 69);
    EXPECT_EQ(Prefs().GetInt("countState"), RateMe_Linker::Pack(0, 1, 0));
    // Days, sessions and games take two decimal places each: 2 * 10000 + 3 * 100 + 5 = 20305.
    EXPECT_EQ(RateMe_Linker::Pack(2, 3, 5), 20305);
}

TEST_F(RatingTest, ARequestIsDueOnTheThirdDayAfterThreeLaunchesAndThreeGames) {
    Launch(2025, 3, 10);
    RestartEngine();
    Launch(2025, 3, 11);
    RestartEngine();
    Launch(2025, 3, 12);
    RestartEngine();
    Launch(2025, 3, 12);
    RestartEngine();
    RateMeStarter* starter = Launch(2025, 3, 12);
    // Five launches give two days and three sessions: the launches that begin the 11th and the
    // 12th raise the days and leave the sessions at 1, and the two repeats on the 12th raise them
    // to 3.
    EXPECT_EQ(starter->countDays(), 2);
    EXPECT_EQ(starter->countSession(), 3);
    RateMeStore* store = RateMeStore::Instance();
    starter->AddGame();
    starter->AddGame();
    EXPECT_FALSE(store->shown());
    // Days and sessions are already sufficient, so the third game alone tips the balance. Asking
    // sets the stored counts back to zero.
    starter->AddGame();
    EXPECT_TRUE(store->shown());
    EXPECT_EQ(Prefs().GetInt("countState"), 0);
}

TEST_F(RatingTest, StoredCountsUnpackAndASecondLaunchOnTheSameDayAddsOne) {
    struct Case {
        int stored;
        int days;
        int sessions;
        int games;
    };
    // Each count in its two decimal places, one digit or two.
    for (const Case& c : {Case{10305, 1, 4, 5}, Case{123402, 12, 35, 2}, Case{1209, 0, 13, 9}}) {
        SCOPED_TRACE(c.stored);
        RestartEngine();
        SetToday(2025, 3, 12);
        Prefs().SetInt("countState", c.stored);
        // Day 71 is 12 March 2025, the day of the launch, so only the sessions rise: 10305 unpacks
        // to 1, 3 and 5 and becomes 1, 4 and 5.
        Prefs().SetInt("lastDayPlayed", 71);
        RateMeStarter* starter = Launch(2025, 3, 12);
        EXPECT_EQ(starter->countDays(), c.days);
        EXPECT_EQ(starter->countSession(), c.sessions);
        EXPECT_EQ(starter->countGame(), c.games);
        EXPECT_EQ(Prefs().GetInt("countState"), RateMe_Linker::Pack(c.days, c.sessions, c.games));
    }
}

TEST_F(RatingTest, MissingOrGarbledPreferencesGiveAClearStart) {
    // Three kinds of damage: text where a number belongs, numbers out of range, and a broken
    // request state with a broken visit record.
    const std::function<void()> garbles[] = {
        [] { Prefs().SetString("countState", "many"); },
        [] {
            Prefs().SetInt("countState", -77);
            Prefs().SetInt("lastDayPlayed", 999);
        },
        [] {
            Prefs().SetInt("shown", 42);
            Prefs().SetInt("it_0_printed", 3);
            Prefs().SetInt("it_0_date", -5);
        },
    };
    for (const auto& garble : garbles) {
        RestartEngine();
        Prefs().DeleteAll();
        // The damage is done after the wipe and before the launch, so the new counter is the one
        // that reads it.
        garble();
        RateMeStarter* starter = nullptr;
        EXPECT_NO_THROW(starter = Launch(2025, 3, 10));
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->countDays(), 0);
        EXPECT_EQ(starter->countSession(), 1);
        // The unknown state 42 falls back to the first one, and the record with a negative date
        // counts as free.
        EXPECT_EQ(RateMeStore::Instance()->State(), WaitPopUp::FIRST);
        EXPECT_EQ(RateMeStore::Instance()->CheckPrints(), 0);
    }
}

TEST_F(RatingTest, FewStarsLeadToTheContactPanelAndManyToTheStoreThroughTheGate) {
    RateMeStore* store = StarPopUp();
    Launch(2025, 3, 10);
    for (const int star : {0, 2}) {
        store->AskRateMe_NoControl();
        Press(store->stars[static_cast<std::size_t>(star)].get());
        // Pressing a star lights it and those before it, so index 2 lights three.
        EXPECT_EQ(Lit(*store), star + 1);
        // Presses the same star a second time before validating, which must not change the
        // outcome.
        Rate(*store, star);
        EXPECT_TRUE(Active(store->mailPanel));
        EXPECT_FALSE(Active(store->rateMePanel));
        store->Hide();
    }
    store->AskRateMe_NoControl();
    Rate(*store, 3);
    EXPECT_TRUE(PanelShown());
    StepSeconds(0.6f);
    EXPECT_FALSE(store->shown());
    EXPECT_EQ(Opened(), 0);
    Type("1980");
    StepSeconds(0.6f);
    EXPECT_TRUE(log().Contains("not opened: https://example.org/store"));
    EXPECT_TRUE(store->prints()[0].printed);
}

TEST_F(RatingTest, AFourthStoreVisitInAYearFindsNoFreeRecordButStillOpensTheStore) {
    RateMeStore* store = StarPopUp();
    Launch(2025, 1, 5);
    // Three visits within one year use up the three records, hence -1 below.
    for (const int month : {1, 4, 11}) {
        SetToday(2025, month, 5);
        store->UsePrint();
    }
    EXPECT_EQ(store->CheckPrints(), -1);
    // A copy, so the comparison after the visit shows whether the last record was overwritten.
    const std::vector<Print> before = store->prints();

    store->AskRateMe_NoControl();
    Rate(*store, 4);
    Type("1980");
    StepSeconds(0.6f);
    EXPECT_TRUE(log().Contains("not opened: https://example.org/store"));
    EXPECT_EQ(store->prints()[2].year, before[2].year);
    EXPECT_EQ(store->prints()[2].dayOfYear, before[2].dayOfYear);

    // A year on, the oldest record is free again.
    SetToday(2026, 1, 10);
    EXPECT_EQ(store->CheckPrints(), 0);
    // The fallback of 1 makes a missing key fail, so the zero must really have been stored.
    EXPECT_EQ(Prefs().GetInt("it_0_printed", 1), 0);
}

TEST_F(RatingTest, TheSessionCounterRaisesItsKeyBeforeRequesting) {
    Launch(2025, 3, 10);
    RateMeStore* store = RateMeStore::Instance();
    // Each added component stands for one session. The first three raise the key to 1, 2 and 3 and
    // ask nothing; the fourth finds 3, leaves it there and asks.
    for (int i = 1; i <= 3; ++i) {
        CreateObject("Session")->AddComponent<RequestRateMeBySessionCount>();
        EXPECT_EQ(Prefs().GetInt("rateme"), i);
        EXPECT_FALSE(store->shown());
    }
    CreateObject("Session")->AddComponent<RequestRateMeBySessionCount>();
    EXPECT_EQ(Prefs().GetInt("rateme"), 3);
    EXPECT_TRUE(store->shown());
}

TEST_F(RatingTest, RemindMeLaterDelaysTheNextRequestAndARatedGameStopsCounting) {
    RateMeStore* store = StarPopUp();
    Launch(2025, 3, 10);
    store->AskRateMe();
    store->RemindMeLater();
    EXPECT_EQ(Prefs().GetInt("shown"), 1);
    // The year followed by the day of the year in three places: 2025 * 1000 + 69.
    EXPECT_EQ(Prefs().GetInt("delay"), 2025069);

    Prefs().SetInt("shown", 2);
    RestartEngine();
    RateMeStarter* starter = Launch(2025, 3, 10);
    // The reference turns empty when its component is destroyed, so it can be tested after the
    // frame, which a raw pointer could not.
    platform::Ref<RateMeStarter> held(starter);
    StepFrames(1);
    EXPECT_FALSE(held);
}

} // namespace
