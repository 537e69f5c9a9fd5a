/*
 * Tests how data assets are found, cached and initialised, and how identifiers are turned into
 * names. The fixture replaces the asset source with two functions that read its own maps, so a
 * test decides what a folder or file contains by filling in folders or files before the first
 * lookup. Families and singletons keep what they found, so a test that changes its assets midway
 * clears the cache or closes the environment first.
 */
#include "core/AssetSource.h"
#include "core/GUIDData.h"
#include "core/GUIDGenerator.h"
#include "core/GUIDSelect.h"
#include "core/ScriptableSingleton.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

#include <regex>
#include <set>

namespace {

using Tamboro::Tools::AssetSource;
using Tamboro::Tools::GUIDData;

class Palette : public Tamboro::Tools::ScriptableOverride<Palette> {
public:
    // Counts the Init calls, to show that repeated lookups do not initialise an asset again.
    int inits = 0;
    void Init() override { ++inits; }
};
class NightPalette : public Palette {};

class Settings : public Tamboro::Tools::ScriptableSingleton<Settings> {
public:
    // Tells which of the two paths, Create or Load, produced the instance.
    std::string how;
    int inits = 0;

protected:
    void Init() override { ++inits; }
    void Create() override { how = "created"; }
    void Load() override { how = "loaded"; }
};

const auto paletteRegistration =
    platform::RegisterClass<Palette, Tamboro::Tools::ScriptableOverrideBase>("CoreTests.Palette");
const auto nightRegistration = platform::RegisterClass<NightPalette, Palette>("CoreTests.NightPalette");
const auto settingsRegistration =
    platform::RegisterClass<Settings, platform::DataAsset>("CoreTests.Settings");

// Gives the assets of a folder, each folder's in a fixed order.
class DataOverrideTest : public testing_support::EngineFixture {
protected:
    std::map<std::string, std::vector<platform::DataAsset*>> folders;
    std::map<std::string, platform::DataAsset*> files;
    int loadAlls = 0;

    DataOverrideTest() {
        AssetSource::Set(
            [this](const std::string& path) { return files.count(path) ? files[path] : nullptr; },
            [this](const std::string& folder) {
                // Counts folder reads, so a test can tell a cached answer from a new load.
                ++loadAlls;
                return folders[folder];
            });
    }
    // The installed functions capture this fixture, so they are taken out before its maps are
    // destroyed.
    ~DataOverrideTest() override { AssetSource::Set({}, {}); }
};

TEST_F(DataOverrideTest, FamilyIsLoadedOnceWithSubclassesAndEachInitialisedOnce) {
    Palette day;
    NightPalette night;
    GUIDData unrelated;
    // The unrelated table sits in the same folder but is of another type, so three assets give a
    // family of two. The subclass counts as a member.
    folders["Palette"] = {&day, &unrelated, &night};
    const auto& datas = Palette::GetDatas();
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0], &day);
    EXPECT_EQ(datas[1], &night);
    Palette::GetDatas();
    EXPECT_EQ(loadAlls, 1);
    EXPECT_EQ(day.inits, 1);
    EXPECT_EQ(night.inits, 1);
}

TEST_F(DataOverrideTest, DefaultIsTheFirstFlaggedAndLaterFlagsAreCleared) {
    // A set of flags, the index of the asset that should become the default, and the flags
    // expected after the choice.
    struct Case {
        std::vector<bool> flags;
        std::size_t expected;
        std::vector<bool> flagsAfter;
    };
    const std::vector<Case> cases = {
        {{false, true, true}, 1, {false, true, false}},
        {{true, true}, 0, {true, false}},
        {{false, false}, 0, {true, false}},
    };
    // With false, true, true the asset at index 1 wins and the flag at index 2 is cleared. With no
    // flag at all the first asset is chosen and gets the flag, so exactly one flag is left in each
    // case.
    for (const Case& item : cases) {
        std::vector<Palette> palettes(item.flags.size());
        folders["Palette"].clear();
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            palettes[i].IsDefault = item.flags[i];
            folders["Palette"].push_back(&palettes[i]);
        }
        // The palettes of the previous round no longer exist, and the cached family would still
        // point to them.
        Tamboro::Tools::ScriptableOverrideBase::ClearCache();
        EXPECT_EQ(Palette::GetDefaultData(), &palettes[item.expected]);
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            EXPECT_EQ(palettes[i].IsDefault, item.flagsAfter[i]) << "asset " << i;
        }
    }
    folders["Palette"].clear();
    Tamboro::Tools::ScriptableOverrideBase::ClearCache();
    EXPECT_EQ(Palette::GetDefaultData(), nullptr);
}

TEST_F(DataOverrideTest, DefaultThatLostItsFlagIsChosenAgain) {
    Palette first;
    Palette second;
    second.IsDefault = true;
    folders["Palette"] = {&first, &second};
    EXPECT_EQ(Palette::GetDefaultData(), &second);
    // The earlier choice is remembered, but it holds only while that asset keeps its flag. Moving
    // the flag makes the next call search again.
    second.IsDefault = false;
    first.IsDefault = true;
    EXPECT_EQ(Palette::GetDefaultData(), &first);
}

TEST_F(DataOverrideTest, SelectionNamesItsIdInItsTableOrTheDefaultTable) {
    GUIDData project;
    Tamboro::Tools::GUID ghost;
    ghost.name = "Ghost";
    Tamboro::Tools::GUID lamp;
    lamp.name = "Lamp";
    project.data._data = {ghost, lamp};
    // The default is stored as an id and not as a name or index. Each record gets its own id when
    // it is made, so the two entries can be told apart.
    project.data._defaultValue = lamp.id;
    GUIDData own;
    Tamboro::Tools::GUID owl;
    owl.name = "Owl";
    own.data._data = {owl};
    folders["GUIDData"] = {&project};

    Tamboro::Tools::GUIDSelect select;
    select.value = lamp.id;
    EXPECT_EQ(select.Name(), "Lamp");
    EXPECT_EQ(project.data.DefaultValue()->name, "Lamp");
    // An id that the table does not have gives an empty name and no failure.
    select.value = "not an id";
    EXPECT_EQ(select.Name(), "");

    Tamboro::Tools::GUIDSelectOverride local;
    local.data = &own;
    local.value = owl.id;
    EXPECT_EQ(local.Name(), "Owl");
    // Without a table of its own the selection falls back to the default table, which is why an id
    // from the project table now resolves.
    local.data = nullptr;
    local.value = ghost.id;
    EXPECT_EQ(local.Name(), "Ghost");
    const Tamboro::Tools::GUIDSelect& asBase = local;
    EXPECT_EQ(asBase.Name(), "Ghost");
}

TEST_F(DataOverrideTest, IdentifierCachesFollowTheListLength) {
    Tamboro::Tools::GUIDs list;
    EXPECT_TRUE(list.GetIds().empty());
    EXPECT_EQ(list.DefaultValue(), nullptr);
    Tamboro::Tools::GUID entry;
    entry.name = "One";
    list._data.push_back(entry);
    ASSERT_EQ(list.GetNames().size(), 1u);
    EXPECT_EQ(list.NameFromId(entry.id), "One");
    // The copy has the same id as the first entry. The longer list makes the cached names refresh
    // to two, and a lookup by the shared id still gives the first.
    list._data.push_back(entry);
    list._data.back().name = "Two";
    EXPECT_EQ(list.GetNames().size(), 2u);
    EXPECT_EQ(list.NameFromId(entry.id), "One") << "the first equal id";
}

TEST(GUIDTest, NewIdentifiersAreRandomInTheStandardForm) {
    // The fixed 4 and the 8, 9, a or b in the next group are the version and variant marks of a
    // random UUID.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Tamboro::Tools::GUID record;
        EXPECT_TRUE(std::regex_match(record.ID(), form)) << record.ID();
        seen.insert(record.id);
    }
    EXPECT_EQ(seen.size(), 100u);

    Palette asset;
    EXPECT_EQ(asset.GUID(), "");
    // The asset has no id until this call. A second call must keep the existing one, or references
    // stored by id would break.
    asset.InitGUID();
    const std::string first = asset.GUID();
    EXPECT_TRUE(std::regex_match(first, form));
    asset.InitGUID();
    EXPECT_EQ(asset.GUID(), first);
}

TEST_F(DataOverrideTest, ScriptableSingletonIsLoadedOrCreatedThenInitialised) {
    auto& registry = Tamboro::Tools::ManagedEnvironment::Instance();
    // A separate environment holds the created instance, so closing it makes room for the second
    // half of the test.
    const std::string environment = registry.CreateNewEnvironment("Scriptables");
    ASSERT_TRUE(registry.SwitchEnvironment(environment));

    // No file is set up under this name yet, so the instance is created, named after its class and
    // initialised once.
    Settings* created = Settings::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->how, "created");
    EXPECT_EQ(created->name(), "Settings");
    EXPECT_EQ(created->inits, 1);
    EXPECT_EQ(Settings::Instance(), created);
    EXPECT_EQ(created->inits, 1);
    ASSERT_TRUE(registry.CloseEnvironment(environment));

    Settings stored;
    // The lookup goes by class name. With the first instance gone and an asset present, Load runs
    // in place of Create.
    files["Settings"] = &stored;
    EXPECT_EQ(Settings::Instance(), &stored);
    EXPECT_EQ(stored.how, "loaded");
    EXPECT_EQ(stored.inits, 1);
    // The stored asset is a local variable, so the registry must forget it before it goes out of
    // scope.
    registry.Set(typeid(Settings), nullptr);
}

} // namespace
