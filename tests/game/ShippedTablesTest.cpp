/*
 * Checks the data the game ships, as opposed to tables made by a test. The fixture clears the
 * table sources, so the GetDefaultData and GetDatas calls read the shipped content, and it drops
 * the stored GameStates so that one starts from the shipped state table. The tests then compare
 * ids across the tables, switch states as a scene event would, and fire a shipped interaction.
 * Several of them end by requiring an empty error log, which also catches problems met while
 * loading.
 */
#include "core/ManagedEnvironment.h"
#include "game/GameStates.h"
#include "game/GhostsData.h"
#include "game/InteractablePrefab.h"
#include "game/MainStates.h"
#include "game/TriggerData.h"
#include "game/TriggerInteraction.h"
#include "platform/data/SceneEvent.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/object/Instantiate.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace Tamboro::ZibboGloomfen;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The tables and interaction templates the game ships in content/.
class ShippedTablesTest : public testing_support::EngineFixture {
protected:
    ShippedTablesTest() {
        // An empty source takes away whatever an earlier test installed, which could point to a
        // table that no longer exists.
        ScriptableOverrideBase::SetSource({});
        InteractablePrefab::SetSource({});
        ForgetGameStates();
    }
    // Also dropped at the end, so that tests in other fixtures do not find a GameStates tied to
    // the shipped table.
    ~ShippedTablesTest() override { ForgetGameStates(); }

    static void ForgetGameStates() {
        Tamboro::Tools::ManagedEnvironment::Instance().Set(
            typeid(GameStates), static_cast<Tamboro::Tools::IEnvironmentObject*>(nullptr));
    }
};

TEST_F(ShippedTablesTest, TheStateTableNamesEveryStateItUses) {
    // The cast also checks the class of the shipped table; enumCorresp below needs a MainStates.
    auto* table = dynamic_cast<MainStates*>(GameStatesData::GetDefaultData());
    ASSERT_NE(table, nullptr);
    const std::vector<std::string>& ids = table->GetIds();
    EXPECT_EQ(table->GetNames(), (std::vector<std::string>{"Game", "Menu", "Cinematic"}));
    ASSERT_EQ(table->enumCorresp.size(), 3u);
    // An id missing from the table would make SetState ask for a state that GameStates refuses.
    for (const std::string& id : table->enumCorresp) {
        EXPECT_TRUE(Contains(ids, id)) << id;
    }
    EXPECT_TRUE(Contains(ids, table->defaultState));
    for (const auto& entry : table->typeData) {
        for (const std::string& id : entry.ids) {
            EXPECT_TRUE(Contains(ids, id)) << entry.type << " " << id;
        }
    }
    ASSERT_NE(table->GetStatesOf("Tamboro.ZibboGloomfen.OnTouch"), nullptr);
    // The first entry of enumCorresp must be the single state listed for this class.
    EXPECT_EQ(*table->GetStatesOf("Tamboro.ZibboGloomfen.OnTouch"),
              std::vector<std::string>{table->enumCorresp[0]});
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(ShippedTablesTest, AGameStartedAgainBeginsFromTheTablesDefaultState) {
    GameStates* states = GameStates::Instance();
    ASSERT_NE(states->gameStateData(), nullptr);
    // Copied as a string, so that it stays valid whatever the restart does with the table.
    const std::string first = states->gameStateData()->defaultState;
    // Moves to a state other than the default one. Without that, a state left over from before the
    // restart would look the same as a fresh start.
    states->ChangeState(first == "menu" ? "game" : "menu");
    RestartEngine();
    ASSERT_NE(GameStates::Instance()->gameStateData(), nullptr);
    // Instance() is called again because `states` was taken before the restart.
    EXPECT_EQ(GameStates::Instance()->currentState, first);
    EXPECT_NE(GameStates::Instance()->gameStateData()->GetStatesOf("Tamboro.ZibboGloomfen.OnTouch"), nullptr);
}

TEST_F(ShippedTablesTest, ScenesSwitchTheStateByNumberOrSpelling) {
    GameStatesData* table = GameStatesData::GetDefaultData();
    ASSERT_NE(table, nullptr);
    platform::EventArgument cinematic;
    cinematic.kind = platform::EventArgument::Kind::String;
    // Given in the spelling "Cinematic", while the state it leads to has the id "cinematic".
    cinematic.stringValue = "Cinematic";
    ASSERT_TRUE(platform::InvokeOperation(*table, "SetState", cinematic));
    EXPECT_EQ(GameStates::Instance()->currentState, "cinematic");

    platform::EventArgument menu;
    menu.kind = platform::EventArgument::Kind::Int;
    // The number 1 stands for the menu, so the order of the states must not change under the
    // scenes that use numbers.
    menu.intValue = 1;
    ASSERT_TRUE(platform::InvokeOperation(*table, "SetState", menu));
    EXPECT_EQ(GameStates::Instance()->currentState, "menu");
}

TEST_F(ShippedTablesTest, EveryGhostKindHasAPictureAndTheTriggerTableTheScenesIds) {
    GhostsData* ghosts = GhostsData::GetDefaultData();
    ASSERT_NE(ghosts, nullptr);
    const std::vector<std::string> ids = ghosts->GetIds();
    // A lower bound, so more kinds can be added without touching the test.
    EXPECT_GE(ids.size(), 8u);
    for (const std::string& id : ids) {
        // Adds the id to the message of a failure inside the loop.
        SCOPED_TRACE(id);
        EXPECT_FALSE(ghosts->GetNameFromId(id).empty());
        platform::SceneObject* prefab = ghosts->GetPrefab(id);
        ASSERT_NE(prefab, nullptr);
        auto* renderer = prefab->GetComponentInChildren<platform::SpriteRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        // Checked before the texture is read through it: an ASSERT ends the test here, where an
        // EXPECT would go on and use an empty sprite.
        ASSERT_TRUE(renderer->sprite);
        EXPECT_NE(renderer->sprite->texture(), nullptr);
    }

    TriggerData* triggers = TriggerData::GetDefaultData();
    ASSERT_NE(triggers, nullptr);
    // These ids have to stay in the table; one that is missing comes back as null.
    for (const char* id : {"reveal", "win", "fail", "press", "release", "walk", "appear"}) {
        EXPECT_NE(triggers->NameFromId(id), nullptr) << id;
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(ShippedTablesTest, LiveLanternsAreLitTogetherThroughTheirTemplate) {
    InteractablePrefab* registry = InteractablePrefab::GetDatas();
    ASSERT_NE(registry, nullptr);
    ASSERT_GE(registry->prefabs.size(), 1u);
    // Picked by index, so the lantern template has to remain the first entry.
    TriggerInteraction* lanterns = registry->prefabs[0].get();
    ASSERT_NE(lanterns, nullptr);
    platform::SceneObject* left = platform::Instantiate(lanterns->sceneObject());
    platform::SceneObject* right = platform::Instantiate(lanterns->sceneObject());

    TriggerSelection light;
    // The selection names the template, not a copy. With useGlobal set, firing it must reach both
    // live copies, although neither is mentioned here.
    light.from = lanterns;
    light.useGlobal = true;
    light.triggerSelected = {"light"};
    light.FireEvents();
    for (platform::SceneObject* copy : {left, right}) {
        // The "light" trigger swaps the two children: the first is switched off and the second on,
        // so their order in the template matters.
        EXPECT_FALSE(copy->children()[0]->activeSelf());
        EXPECT_TRUE(copy->children()[1]->activeSelf());
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
