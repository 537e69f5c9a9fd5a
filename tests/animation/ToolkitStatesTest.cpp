/*
 * Checks that a change of mode switches state-aware components on and off, and that animation
 * events, cinematic events and touch targets fire their selectors at the right moments. The
 * fixture provides a database of three modes through AssetSource. Lamps write their switches into
 * hooks and tally controllers write what they play into plays, so the tests compare both content
 * and order. Both lists and the GameStates instance outlive a single test, so the fixture clears
 * them before each one.
 */
#include "animation/AnimationEvent.h"
#include "animation/GameStates.h"
#include "animation/OnTouch.h"
#include "animation/StateAble.h"
#include "animation/TallyController.h"
#include "core/AssetSource.h"
#include "core/ManagedEnvironment.h"
#include "input/TouchEventManager.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"
#include "ui/transition/CinematicEvent.h"
#include "ui/transition/Transition.h"

#include <gtest/gtest.h>

namespace {

using namespace Tamboro::Tools;
using animation_tests::plays;
using animation_tests::TallyController;

// Filled by the lamps in call order, as "name on mode left" or "name off mode entered".
std::vector<std::string> hooks;

class Modes : public GameStatesDatabase {};

// Each hook is recorded before the base class acts, so the list follows the order in which the
// hooks are called.
class Lamp : public StateAble {
public:
    void OnStateDisable(const std::string& to) override {
        hooks.push_back(name() + " off " + to);
        StateAble::OnStateDisable(to);
    }
    void OnStateEnable(const std::string& from) override {
        hooks.push_back(name() + " on " + from);
        StateAble::OnStateEnable(from);
    }
};
// Separate classes because the database assigns modes by registered class name. Lantern has a row
// of its own, and Candle has none; the first test shows that it does not take over Lamp's.
class Lantern : public Lamp {};
class Candle : public Lamp {};

const auto modesRegistration =
    platform::RegisterClass<Modes, GameStatesDatabase>("Tamboro.Tools.Tests.Modes");
// The registered names must match the typeData keys in the fixture letter for letter. These
// constants are set up before the tests run.
const auto lampRegistration = platform::RegisterClass<Lamp, StateAble>("Tamboro.Tools.Tests.Lamp");
const auto lanternRegistration = platform::RegisterClass<Lantern, Lamp>("Tamboro.Tools.Tests.Lantern");
const auto candleRegistration = platform::RegisterClass<Candle, Lamp>("Tamboro.Tools.Tests.Candle");

// Empties the environment's entry for GameStates, so that the mode and the registrations of one
// test do not reach the next.
void ForgetModes() {
    ManagedEnvironment::Instance().Set(typeid(GameStates), static_cast<IEnvironmentObject*>(nullptr));
}

class ToolkitStatesTest : public testing_support::EngineFixture {
protected:
    ToolkitStatesTest() {
        hooks.clear();
        plays.clear();
        modes.SetName("GameStatesDatabase");
        modes.states._data = {GUID(), GUID(), GUID()};
        const char* ids[] = {"menu", "play", "film"};
        for (int i = 0; i < 3; ++i) {
            // The ids are what typeData, defaultState and ChangeState use; the names only appear
            // in GetNames.
            modes.states._data[i].id = ids[i];
            modes.states._data[i].name = std::string(ids[i]) + " mode";
        }
        modes.defaultState = "menu";
        // A lamp works in the menu and in play, a lantern in the film only, and a touch target in
        // play only.
        modes.typeData = {{"Tamboro.Tools.Tests.Lamp", {"menu", "play"}},
                          {"Tamboro.Tools.Tests.Lantern", {"film"}},
                          {"Tamboro.Tools.OnTouch", {"play"}}};
        // The first callback, for a single asset, finds nothing; the database is reached through
        // the family callback, which returns the fixture's own member.
        AssetSource::Set([](const std::string&) -> platform::DataAsset* { return nullptr; },
                         [this](const std::string& family) {
                             return family == "GameStatesDatabase" ? std::vector<platform::DataAsset*>{&modes}
                                                                   : std::vector<platform::DataAsset*>{};
                         });
        ForgetModes();
    }
    // The family callback captures this fixture and hands out modes, so it must be taken out of
    // AssetSource before they are destroyed.
    ~ToolkitStatesTest() override {
        ForgetModes();
        AssetSource::Set({}, {});
    }

    template <class T> T* Make(const std::string& name) {
        T* component = CreateObject(name)->AddComponent<T>();
        // The frame lets the component start and register, so its hooks and its enabled flag can
        // be read on return.
        StepFrames(1);
        return component;
    }

    /// A selector that plays `id` on the tally controller.
    Selector Plays(const std::string& id) {
        // One controller is made on first use and shared by all selectors of the test; each call
        // adds a container to it.
        if (tally == nullptr) {
            tally = CreateObject("Tally")->AddComponent<TallyController>();
        }
        tally->Add(id);
        Selector selector;
        selector.controller = tally;
        SelectionPlayType type;
        type.selectedValue = id;
        selector.selectedValues = {type};
        return selector;
    }

    Modes modes;
    TallyController* tally = nullptr;
};

TEST_F(ToolkitStatesTest, ChangesSwitchTheRegisteredComponentsByTheirClass) {
    Lamp* lamp = Make<Lamp>("Lamp");
    Lantern* lantern = Make<Lantern>("Lantern");
    Candle* candle = Make<Candle>("Candle");
    GameStates* states = GameStates::Instance();
    EXPECT_EQ(states->currentState, "menu");
    EXPECT_EQ(modes.GetNames(), (std::vector<std::string>{"menu mode", "play mode", "film mode"}));
    // Registering applies the current mode: a lantern starting in the menu is off at once, and a
    // class the table does not list registers for nothing and is off too.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Lamp on menu", "Lantern off menu", "Candle off menu"}));
    EXPECT_TRUE(lamp->enabled());
    EXPECT_FALSE(lantern->enabled());
    EXPECT_FALSE(candle->enabled());
    EXPECT_TRUE(candle->GetStates().empty());

    struct Case {
        const char* to;
        std::vector<std::string> hooks;
    };
    // The cases build on one another, each starting in the mode the last one left. Repeating
    // "play" switches nothing, and the unknown "nowhere" leaves the film running, which is why the
    // final row still reports "film" as the mode left. Within a change the off hooks come before
    // the on hooks.
    const Case cases[] = {
        // Listed for both: off and on again in the same call.
        {"play", {"Lamp off play", "Lamp on menu"}},    {"play", {}},
        {"film", {"Lamp off film", "Lantern on play"}}, {"nowhere", {}},
        {"menu", {"Lantern off menu", "Lamp on film"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        hooks.clear();
        states->ChangeState(c.to);
        EXPECT_EQ(hooks, c.hooks);
    }
    EXPECT_EQ(states->currentState, "menu");
    EXPECT_TRUE(log().Contains("unknown state 'nowhere'"));
}

TEST_F(ToolkitStatesTest, WithoutADatabaseEveryStateAwareComponentIsOff) {
    AssetSource::Set([](const std::string&) -> platform::DataAsset* { return nullptr; },
                     [](const std::string&) { return std::vector<platform::DataAsset*>{}; });
    // The fixture's source has just been replaced, so GameStates is forgotten again for the next
    // Instance call to work without a database. The lamp then stays enabled and registers for no
    // mode.
    ForgetModes();
    Lamp* lamp = Make<Lamp>("Lamp");
    EXPECT_EQ(GameStates::Instance()->gameStateData(), nullptr);
    EXPECT_TRUE(lamp->enabled()) << "without a database the refresh does nothing";
    EXPECT_TRUE(lamp->GetStates().empty());
    EXPECT_TRUE(GameStates::Instance()->objects.empty());
}

TEST_F(ToolkitStatesTest, ModesCarryAcrossASceneLoadAndTheDestroyedAreDropped) {
    // The reference lets the test see that the scene load has destroyed the lamp, by reading null
    // afterwards.
    const platform::Ref<Lamp> old(Make<Lamp>("Old Lamp"));
    Make<Lantern>("Old Lantern");
    GameStates* states = GameStates::Instance();
    states->ChangeState("film");
    ASSERT_NE(engine().sceneManager().LoadSceneAsync("Boot"), nullptr);
    StepFrames(2);
    ASSERT_EQ(old.get(), nullptr);

    Lamp* lamp = Make<Lamp>("New Lamp");
    Lantern* lantern = Make<Lantern>("New Lantern");
    EXPECT_FALSE(lamp->enabled()) << "a lamp starting while the film runs is off";
    EXPECT_TRUE(lantern->enabled());
    // Starting the two new components has already called hooks; clearing them leaves only those of
    // the change to play.
    hooks.clear();
    states->ChangeState("play");
    EXPECT_EQ(hooks, (std::vector<std::string>{"New Lantern off play", "New Lamp on film"}));
    // Leaving the film walks its list, which drops the destroyed lantern and keeps the new one.
    EXPECT_EQ(states->objects.at("film").size(), 1u);
    EXPECT_EQ(states->objects.at("menu").size(), 1u) << "dropped only when a change walks the list";
}

TEST_F(ToolkitStatesTest, AnimationEventsFireTheSelectorAtTheClampedIndex) {
    auto* event = CreateObject("Clip")->AddComponent<AnimationEvent>();
    // With no selectors set, both calls must simply do nothing.
    event->FireEvent(3);
    event->FireAll();
    event->onAnimationEvent = {Plays("one"), Plays("two"), Plays("three")};
    // With three selectors the valid indices are 0 to 2, so 7 is clamped to 2 and plays "three",
    // and -2 is clamped to 0 and plays "one".
    const std::pair<int, const char*> cases[] = {{7, "three"}, {-2, "one"}, {1, "two"}};
    for (const auto& [index, played] : cases) {
        SCOPED_TRACE(index);
        plays.clear();
        event->FireEvent(index);
        EXPECT_EQ(plays, (std::vector<std::string>{played}));
    }
    plays.clear();
    event->FireAll();
    EXPECT_EQ(plays, (std::vector<std::string>{"one", "two", "three"}));
}

// The three launch types are tried in turn, with plays cleared before each so that the counts
// start from zero.
TEST_F(ToolkitStatesTest, CinematicEventsLaunchOnStartOnEveryEnablingOrOnEveryOpening) {
    const Selector story = Plays("story");
    auto make = [&](CinematicEvent::LaunchType type) {
        // Set before the object wakes, as scene data would be.
        platform::SceneObject* object = CreateObject("Cinematic");
        object->SetActive(false);
        auto* cinematic = object->AddComponent<CinematicEvent>();
        cinematic->typeLaunch = type;
        cinematic->onAwake = {story};
        object->SetActive(true);
        return cinematic;
    };

    make(CinematicEvent::LaunchType::Awake);
    // Several frames pass to show that the launch happens once and is not repeated each frame.
    StepFrames(3);
    EXPECT_EQ(plays.size(), 1u);

    plays.clear();
    CinematicEvent* enable = make(CinematicEvent::LaunchType::Enable);
    EXPECT_EQ(plays.size(), 1u) << "the first enabling counts";
    enable->SetEnabled(false);
    enable->SetEnabled(true);
    EXPECT_EQ(plays.size(), 2u);
    // Destroyed so that this event can add nothing to the counts of the transition part.
    world().Destroy(enable);

    plays.clear();
    CinematicEvent* opened = make(CinematicEvent::LaunchType::Transition);
    StepFrames(1);
    Transition* transition = Transition::Instance();
    ASSERT_NE(transition, nullptr);
    // Each run opens the transition once, so the count equals the run number; the 3 s leave time
    // for the opening to happen.
    for (int run = 1; run <= 2; ++run) {
        transition->InOutTransition(nullptr, 0.0f, nullptr);
        StepSeconds(3.0f);
        EXPECT_EQ(plays.size(), static_cast<std::size_t>(run));
    }
    // A third transition after the event is gone must leave the count at 2, which shows that it no
    // longer listens.
    world().Destroy(opened);
    StepFrames(1);
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(ToolkitStatesTest, TheTouchTargetFiresOnItsOwnFingersReleaseOnly) {
    // The database lists OnTouch for play only, so the mode is changed before the target is made;
    // otherwise it would start disabled.
    GameStates::Instance()->ChangeState("play");
    auto* touch = Make<OnTouch>("Target");
    ASSERT_TRUE(touch->enabled());
    touch->onPress = {Plays("press")};
    touch->onRelease = {Plays("release")};
    TouchEventManager* manager = TouchEventManager::Instance();
    using Type = PointerData::TypeEvent;
    // The test plays the manager's part: it hands the press to the target directly and subscribes
    // the release handler itself.
    auto press = [&](int finger) {
        touch->OnPress(std::make_shared<PointerData>(glm::vec2(0.0f), Type::Press, finger));
        manager->OnRelease().Add(touch->ReleaseHandler());
    };
    auto release = [&](int finger, Type type) {
        manager->OnRelease().Invoke(std::make_shared<PointerData>(glm::vec2(0.0f), type, finger));
    };

    struct Case {
        const char* what;
        int releasedBy;
        Type type;
        std::vector<std::string> plays;
    };
    // The first release record ends the listening whatever it is, but only a real release by the
    // pressing finger plays "release". With finger 1 first, finger 0's later release comes too
    // late and only "press" is played. In the first case the repeated release of finger 0 adds no
    // second "release".
    const Case cases[] = {
        {"its own finger", 0, Type::Release, {"press", "release"}},
        {"another finger first", 1, Type::Release, {"press"}},
        {"a cancel", 0, Type::Cancel, {"press"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plays.clear();
        press(0);
        EXPECT_EQ(touch->IdInterraction(), 0);
        release(c.releasedBy, c.type);
        // Unsubscribed by the first record: the finger's later release no longer reaches it.
        release(0, Type::Release);
        EXPECT_EQ(plays, c.plays);
    }

    GameStates::Instance()->ChangeState("menu");
    EXPECT_FALSE(touch->enabled()) << "a touch target works only in its modes";
}

} // namespace
