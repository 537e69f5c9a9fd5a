/*
 * Tests the data tables that are looked up by kind: which asset becomes the default, what loading
 * fills in, and how ids map to names and prefabs. The fixture owns the assets and serves them
 * through a replaceable source, in the order they were added. Lookups go through that source, so
 * each test sees just the assets it added.
 */
#include "game/GUID.h"
#include "game/GhostsData.h"
#include "game/TriggerData.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <regex>

namespace {

using Tamboro::ZibboGloomfen::GhostsData;
using Tamboro::ZibboGloomfen::ScriptableOverrideBase;
using Tamboro::ZibboGloomfen::TriggerData;
namespace zg = Tamboro::ZibboGloomfen;

/// Serves the tables built by a test as the whole resource store.
class GameDataTest : public testing_support::EngineFixture {
protected:
    // The source captures this fixture, so it must be dropped before the asset list is destroyed.
    ~GameDataTest() override { ScriptableOverrideBase::SetSource({}); }

    // The fixture keeps ownership; the returned pointer is valid until Clear or the end of the
    // test. The order of the calls matters, because the choice of a default depends on it.
    template <class T> T* Add(const std::string& name, bool isDefault = false) {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        asset->IsDefault = isDefault;
        T* made = asset.get();
        _assets.push_back(std::move(asset));
        ScriptableOverrideBase::SetSource([this] {
            std::vector<platform::DataAsset*> all;
            for (const auto& owned : _assets) {
                all.push_back(owned.get());
            }
            return all;
        });
        return made;
    }

    void Clear() {
        _assets.clear();
        ScriptableOverrideBase::SetSource({});
    }

private:
    std::vector<std::unique_ptr<platform::DataAsset>> _assets;
};

// The last marked asset wins, so with both marked index 1 is expected. With none marked it is
// index 0.
TEST_F(GameDataTest, DefaultIsTheLastMarkedOrElseTheFirstLoaded) {
    struct Case {
        const char* label;
        std::vector<bool> marked;
        std::size_t expected;
    };
    const Case cases[] = {
        {"none marked", {false, false}, 0},
        {"both marked", {true, true}, 1},
        {"second marked", {false, true}, 1},
        {"first of three marked", {true, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, assets from the previous case would still be served and could be chosen.
        Clear();
        std::vector<TriggerData*> made;
        for (std::size_t i = 0; i < c.marked.size(); ++i) {
            made.push_back(Add<TriggerData>(std::string(c.label) + std::to_string(i), c.marked[i]));
        }
        TriggerData* chosen = TriggerData::GetDefaultData();
        EXPECT_EQ(chosen, made[c.expected]);
        // Holds for the unmarked case as well, because choosing an asset marks it.
        EXPECT_TRUE(chosen->IsDefault);
    }
}

TEST_F(GameDataTest, NoneMarkedTheFirstLoadedIsChosenAndMarked) {
    TriggerData* first = Add<TriggerData>("First");
    TriggerData* second = Add<TriggerData>("Second");
    // Other kinds in the store are not of this family.
    Add<GhostsData>("Ghosts", true);
    EXPECT_EQ(TriggerData::GetDatas(), (std::vector<TriggerData*>{first, second}));
    EXPECT_EQ(TriggerData::GetDefaultData(), first);
    EXPECT_TRUE(first->IsDefault);
    EXPECT_FALSE(second->IsDefault);
}

TEST_F(GameDataTest, NoAssetOfTheKindGivesNoDefault) {
    Add<TriggerData>("Triggers");
    EXPECT_TRUE(GhostsData::GetDatas().empty());
    EXPECT_EQ(GhostsData::GetDefaultData(), nullptr);
}

TEST_F(GameDataTest, LoadingInitialisesEachAssetAndGivesItAnIdentifier) {
    TriggerData* table = Add<TriggerData>("Triggers");
    table->data = {zg::GUID("Reveal", "reveal"), zg::GUID("Win", "win")};
    // Asking for the default is what loads the table here, and loading fills its ids and its own
    // identifier.
    ASSERT_EQ(TriggerData::GetDefaultData(), table);
    EXPECT_EQ(table->ids.size(), 2u);
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(table->GUID(), form)) << table->GUID();
    const std::string kept = table->GUID();
    // Initialising again must keep an identifier that already exists.
    table->InitGUID();
    EXPECT_EQ(table->GUID(), kept);
    // A new record gets its own identifier.
    const zg::GUID fresh;
    EXPECT_TRUE(std::regex_match(fresh.ID(), form));
    EXPECT_NE(fresh.ID(), zg::GUID().ID());
}

TEST_F(GameDataTest, TablesKeepTheirOrderAndLookUpExactIds) {
    GhostsData* ghosts = Add<GhostsData>("Ghosts");
    auto owl = platform::SceneObject::CreateDetached("Ghost A");
    auto bat = platform::SceneObject::CreateDetached("Ghost B");
    // The table holds plain pointers to prefabs that this test owns, and an entry may have none.
    // The ids are deliberately unsorted, to show that the order of entry is kept.
    ghosts->data = {{owl.get(), "C", "Cee"}, {bat.get(), "A", "Ay"}, {nullptr, "B", "Bee"}};
    EXPECT_EQ(ghosts->GetIds(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(ghosts->GetNames(), (std::vector<std::string>{"Cee", "Ay", "Bee"}));
    EXPECT_EQ(ghosts->GetPrefab("A"), bat.get());
    // Ids are compared exactly, including case.
    EXPECT_EQ(ghosts->GetPrefab("a"), nullptr);
    EXPECT_EQ(ghosts->GetNameFromId("C"), "Cee");

    TriggerData* triggers = Add<TriggerData>("Triggers");
    // Two records share the id "win". It is listed once, in its first position, and the repeat is
    // logged.
    triggers->data = {zg::GUID("Win", "win"), zg::GUID("Fail", "fail"), zg::GUID("Again", "win")};
    EXPECT_EQ(triggers->GetIds(), (std::vector<std::string>{"win", "fail"}));
    // The result is a pointer, so an unknown id gives null rather than an empty name.
    ASSERT_NE(triggers->NameFromId("fail"), nullptr);
    EXPECT_EQ(*triggers->NameFromId("fail"), "Fail");
    // "Fail" is a name, not an id, so it finds nothing.
    EXPECT_EQ(triggers->NameFromId("Fail"), nullptr);
    EXPECT_EQ(triggers->NameFromId("nowhere"), nullptr);
    EXPECT_TRUE(log().Contains("lists the id 'win' twice"));
}

} // namespace
