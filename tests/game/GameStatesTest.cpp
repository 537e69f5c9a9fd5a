/*
 * Checks how GameStates switches components on and off when the current state changes. The fixture
 * offers a small MainStates table as the data source and drops the stored GameStates, so the next
 * Instance() call starts from that table. Components register under the states listed for their
 * class. A change through table.SetState or ChangeState then calls their hooks, which append to
 * the shared `hooks` log that the tests compare in order.
 */
#include "game/GameStates.h"

#include "core/ManagedEnvironment.h"
#include "game/MainStates.h"
#include "game/StateAble.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tamboro::ZibboGloomfen::GameStates;
using Tamboro::ZibboGloomfen::MainStates;
using Tamboro::ZibboGloomfen::ScriptableOverrideBase;
using Tamboro::ZibboGloomfen::StateAble;
using State = MainStates::MainStatesEnum;
namespace zg = Tamboro::ZibboGloomfen;

std::vector<std::string> hooks;

// Logs before calling the base. The string passed in is the id of the other state: the new one on
// disable, the old one on enable.
class Lamp : public StateAble {
public:
    void OnStateDisable(const std::string& to) override {
        hooks.push_back(name() + " disable " + to);
        StateAble::OnStateDisable(to);
    }
    void OnStateEnable(const std::string& to) override {
        hooks.push_back(name() + " enable " + to);
        StateAble::OnStateEnable(to);
    }
};
class Lantern : public Lamp {};
class Torch : public Lamp {};
/// Forgets to leave its states when destroyed.
class Leaky : public Lamp {
public:
    // Skips the base call that takes the component out of GameStates, so a dead entry stays listed
    // until the next state change.
    void OnDestroy() override {}
};

// These names must match the typeData rows exactly, because the table is searched by full class
// name. Torch gets a name but no row.
const auto lampRegistration = platform::RegisterClass<Lamp, StateAble>("Tamboro.ZibboGloomfen.Tests.Lamp");
const auto lanternRegistration =
    platform::RegisterClass<Lantern, Lamp>("Tamboro.ZibboGloomfen.Tests.Lantern");
const auto torchRegistration = platform::RegisterClass<Torch, Lamp>("Tamboro.ZibboGloomfen.Tests.Torch");
const auto leakyRegistration = platform::RegisterClass<Leaky, Lamp>("Tamboro.ZibboGloomfen.Tests.Leaky");

// With a null entry the next Instance() call builds a fresh GameStates, so no state or
// registration carries over between tests.
void ForgetGameStates() {
    Tamboro::Tools::ManagedEnvironment::Instance().Set(
        typeid(GameStates), static_cast<Tamboro::Tools::IEnvironmentObject*>(nullptr));
}

class GameStatesTest : public testing_support::EngineFixture {
protected:
    GameStatesTest() {
        hooks.clear();
        table.SetName("States");
        table.states = {zg::GUID("Game", "game"), zg::GUID("Menu", "menu"), zg::GUID("Cinematic", "cine")};
        // Indexed by the enum's value: State::Cinematic picks the third entry, "cine", and a value
        // of 7 has none.
        table.enumCorresp = {"game", "menu", "cine"};
        table.defaultState = "game";
        // The repeated "game" must give one entry, and "nowhere", which the table does not define,
        // must give no list.
        table.typeData = {{"Tamboro.ZibboGloomfen.Tests.Lamp", {"game", "game", "nowhere"}},
                          {"Tamboro.ZibboGloomfen.Tests.Lantern", {"cine"}},
                          {"Tamboro.ZibboGloomfen.Tests.Leaky", {"game"}}};
        // The source hands out a pointer into this fixture, so the destructor has to clear it
        // before `table` goes away.
        ScriptableOverrideBase::SetSource([this] { return std::vector<platform::DataAsset*>{&table}; });
        ForgetGameStates();
    }
    ~GameStatesTest() override {
        ForgetGameStates();
        ScriptableOverrideBase::SetSource({});
    }

    template <class T> T* Make(const std::string& name) {
        T* component = CreateObject(name)->AddComponent<T>();
        StepFrames(1);
        return component;
    }

    std::size_t Registered(const std::string& state) {
        return GameStates::Instance()->objects.at(state).size();
    }

    MainStates table;
};

TEST_F(GameStatesTest, StartsInTheDefaultStateOfTheDefaultTable) {
    GameStates* states = GameStates::Instance();
    EXPECT_EQ(states->gameStateData(), &table);
    EXPECT_EQ(states->currentState, "game");
    EXPECT_EQ(states->objects.size(), 3u);
    EXPECT_EQ(table.GetNames(), (std::vector<std::string>{"Game", "Menu", "Cinematic"}));
}

TEST_F(GameStatesTest, ChangingStateDisablesTheOldThenEnablesTheNewWithTheOtherId) {
    Lamp* a = Make<Lamp>("A");
    Lantern* b = Make<Lantern>("B");
    table.SetState(State::Cinematic);
    EXPECT_EQ(hooks, (std::vector<std::string>{"A disable cine", "B enable game"}));
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(GameStates::Instance()->currentState, "cine");

    hooks.clear();
    table.SetState(State::Cinematic);
    EXPECT_TRUE(hooks.empty());

    table.SetState(State::Game);
    EXPECT_EQ(hooks, (std::vector<std::string>{"B disable game", "A enable cine"}));
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());
}

TEST_F(GameStatesTest, ADestroyedEntryIsDroppedAndTheOnesAfterItStillChange) {
    Make<Lamp>("A");
    Leaky* leaky = Make<Leaky>("L");
    Make<Lamp>("C");
    world().Destroy(&leaky->sceneObject());
    StepFrames(1);
    // The dead entry still counts: A, L and C make three. The change below must drop it and still
    // reach C behind it.
    ASSERT_EQ(Registered("game"), 3u);

    GameStates::Instance()->ChangeState("menu");
    EXPECT_EQ(hooks, (std::vector<std::string>{"A disable menu", "C disable menu"}));
    EXPECT_EQ(Registered("game"), 2u);
}

TEST_F(GameStatesTest, RegistrationKeepsOneEntryAndLeavingUnregisters) {
    Lamp* a = Make<Lamp>("A");
    GameStates* states = GameStates::Instance();
    // Make has already registered the lamp, so this second call must add nothing, and neither may
    // the two calls with a null argument.
    states->Register(a, a->GetStates());
    states->Register(nullptr, a->GetStates());
    states->Register(a, nullptr);
    EXPECT_EQ(Registered("game"), 1u);
    EXPECT_EQ(states->objects.count("nowhere"), 0u);

    world().Destroy(&a->sceneObject());
    StepFrames(1);
    EXPECT_EQ(Registered("game"), 0u);
}

TEST_F(GameStatesTest, ClassesAreMatchedByTheirOwnFullNameOnly) {
    Torch* torch = Make<Torch>("T");
    Lantern* lantern = Make<Lantern>("B");
    EXPECT_EQ(torch->GetStates(), nullptr);
    // Registering does not apply the current state.
    EXPECT_TRUE(lantern->enabled());
    EXPECT_EQ(Registered("game"), 0u);

    // No component is listed under "menu", so this change logs nothing. It still becomes the old
    // state, which is why B is then enabled from "menu" and not from "game".
    table.SetState(State::Menu);
    table.SetState(State::Cinematic);
    EXPECT_EQ(hooks, (std::vector<std::string>{"B enable menu"}));
    EXPECT_TRUE(torch->enabled());
}

TEST_F(GameStatesTest, StatesOutsideTheTableAreRefused) {
    Make<Lamp>("A");
    GameStates::Instance()->ChangeState("attic");
    table.SetState(static_cast<State>(7));
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(GameStates::Instance()->currentState, "game");
    EXPECT_TRUE(log().Contains("unknown state 'attic'"));
    EXPECT_TRUE(log().Contains("has no state for the value 7"));
}

} // namespace
