/*
 * Loads table assets and singletons from content folders and checks their order, default and
 * names. The first test reads the project's own content; the others switch to a small test folder,
 * where the expected tables and the template's values are fixed. Switching means changing the
 * content path and clearing the cache of loaded families, in that order, before the first lookup.
 * Most tests also require that loading logged no errors.
 */
#include "core/AssetSource.h"
#include "core/AutoLoad.h"
#include "core/GUIDData.h"
#include "core/MonoSingleton.h"
#include "platform/files/Paths.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

namespace {

using Tamboro::Tools::AutoLoad;
using Tamboro::Tools::GUIDData;

class Keeper : public Tamboro::Tools::MonoSingleton<Keeper> {
public:
    // Starts at 0, so the 7 expected below can only have come from the template.
    int level = 0;
};
// Runs during static initialisation, so the type and its field are registered by name before a
// test loads the template.
const auto registration =
    platform::RegisterClass<Keeper, Tamboro::Tools::MonoSingletonBase>("CoreTests.Keeper")
        .Field("level", &Keeper::level);

class ContentTest : public testing_support::EngineFixture {
protected:
    void UseTestContent() {
        platform::Paths::SetContentPath(GLOOMFEN_SOURCE_DIR "/tests/core/content");
        // Without this, families loaded earlier from another content path could still be handed
        // out.
        Tamboro::Tools::ScriptableOverrideBase::ClearCache();
    }
};

TEST_F(ContentTest, ProjectTablesLoadWithoutErrors) {
    ASSERT_EQ(AutoLoad::GetDatas().size(), 1u);
    // The singletons made from templates: the scene transition, the volume manager, the pop-ups
    // the rating counter and the menu's logo.
    std::vector<std::string> names;
    for (const auto& resource : AutoLoad::GetDatas().front()->resources) {
        // An empty reference gets a visible placeholder, so it shows up as a mismatch in the list
        // instead of being dereferenced.
        names.push_back(resource ? resource->name() : "(none)");
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Transition", "VolumeManager", "ParentalGate", "RateMe",
                                        "Information", "Settings", "AdsPanel", "RateMeStarter", "Logo"}));
    GUIDData* table = GUIDData::GetDefaultData();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetNames(), (std::vector<std::string>{"None", "GameCamera", "Narrator", "ButtonLocked",
                                                           "ButtonAvailable", "ButtonWin", "ButtonTouch",
                                                           "ButtonTouchLocked", "GateWrong", "GateRight"}));
    EXPECT_EQ(table->NameFromId(table->data._defaultValue), "None");
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(ContentTest, FamilyIsTheNamedAssetThenItsFolderInPathOrder) {
    UseTestContent();
    const auto& tables = GUIDData::GetDatas();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->name(), "Main");
    EXPECT_EQ(tables[1]->name(), "Extra");
    EXPECT_EQ(tables[2]->name(), "Zebra");
    // The default is the second table, not the first one loaded, so position in the family doesn't
    // decide it.
    EXPECT_EQ(GUIDData::GetDefaultData(), tables[1]);
    EXPECT_FALSE(tables[2]->IsDefault);
    EXPECT_EQ(tables[0]->NameFromId("11111111-1111-4111-8111-111111111111"), "Ghost");
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(ContentTest, TemplateFromTheAutoLoadAssetBecomesTheSingleton) {
    UseTestContent();
    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    // The instance is named after its class with the singleton prefix, while its child keeps its
    // own name.
    EXPECT_EQ(keeper->sceneObject().name(), "[SINGLETON]Keeper");
    EXPECT_EQ(keeper->level, 7);
    EXPECT_EQ(keeper->transform().position(), glm::vec3(0.0f));
    ASSERT_EQ(keeper->sceneObject().children().size(), 1u);
    EXPECT_EQ(keeper->sceneObject().children().front()->name(), "Lantern");
    EXPECT_EQ(keeper->sceneObject().scene(), &world().activeScene());
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(ContentTest, FamiliesAreLoadedAgainAfterTheResourcesWereFreed) {
    UseTestContent();
    ASSERT_EQ(GUIDData::GetDatas().size(), 3u);
    RestartEngine();
    // Fetched anew, since the restart frees the tables that the earlier lookup returned. The test
    // content path isn't set again and must still hold.
    const auto& tables = GUIDData::GetDatas();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->name(), "Main");
    EXPECT_EQ(GUIDData::GetDefaultData(), tables[1]);
}

} // namespace
