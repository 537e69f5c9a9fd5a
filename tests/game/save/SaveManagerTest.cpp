#include "game/save/SaveManager.h"

#include "AnnotatedBytes.h"
#include "game/save/DeleteSaveCaller.h"
#include "game/save/Enable_Object_Saves.h"
#include "game/save/SaveFileFormat.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <sys/resource.h>

using namespace Tamboro::ZibboGloomfen;
using Status = SaveManager::EActStatus;

namespace {

const std::filesystem::path Expected = std::filesystem::path(GLOOMFEN_SOURCE_DIR) / "tests" / "game" / "save";

class SaveManagerTest : public testing_support::EngineFixture {
protected:
    std::filesystem::path savePath() const { return dataFolder() / "Gloomfen-save.dat"; }
    std::string saved() const { return platform::ReadFileWhole(savePath()).value_or("<missing>"); }
    SaveManager& manager() {
        SaveManager* instance = SaveManager::Instance();
        if (instance == nullptr) {
            throw std::runtime_error("no save manager");
        }
        return *instance;
    }
    /// The three changes of the hand-derived file.
    void SetTwoLevels() {
        manager().SetLevelStatus("1_Forest", Status::LOCKED);
        manager().SetLevelStatus("2_Pond", Status::AVAILABLE);
        manager().SetLevelStatus("1_Forest", Status::WIN);
    }
};

TEST_F(SaveManagerTest, FilesMatchTheHandDerivedBytes) {
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    manager();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt")) << "first run";
    SetTwoLevels();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-two-levels.txt"));
}

TEST_F(SaveManagerTest, StatusesSurviveARestartInTheirOrder) {
    SetTwoLevels();
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::UNKNOW);
    EXPECT_EQ(static_cast<int>(Status::UNKNOW), 4);
    RestartEngine();
    SaveManager::saveData = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("2_Pond"), Status::AVAILABLE);
    const std::vector<SaveFile::LevelData> order = {{"1_Forest", Status::WIN}, {"2_Pond", Status::AVAILABLE}};
    EXPECT_EQ(SaveManager::saveData.datas, order);
    EXPECT_EQ(manager().sceneObject().scene()->name(), "DontDestroyOnLoad");

    // Two hundred levels, names of every length and script, read back as they went in.
    SaveFile big;
    for (int i = 0; i < 200; ++i) {
        big.Set(std::string(static_cast<std::size_t>(i), 'x') + "\xc3\xa9" + std::to_string(i),
                static_cast<Status>(1 + i % 3));
    }
    big.RebuildDatas();
    std::string error;
    const auto back = SaveFileFormat::Decode(SaveFileFormat::Encode(big), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->datas, big.datas);
    EXPECT_EQ(back->data(), big.data());
}

TEST_F(SaveManagerTest, AnUnreadableSaveIsKeptAsideAndPlayGoesOnEmpty) {
    const std::string good = testing_support::ReadAnnotatedBytes(Expected / "save-two-levels.txt");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "not a save at all"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another graph", good.substr(0, 17) + "\x06\x01\x00\x00\x00\x01x\x0b"},
    };
    int attempt = 0;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        RestartEngine();
        std::filesystem::remove_all(dataFolder());
        ASSERT_TRUE(platform::WriteFileWhole(savePath(), bytes));
        log().Clear();
        EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::UNKNOW);
        EXPECT_EQ(log().Count(platform::LogLevel::Error, SaveManager::UnreadableLog), 1);
        EXPECT_EQ(saved(), bytes) << "the file stays until the next write";
        EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""), bytes);
        manager().SetLevelStatus("1_Forest", Status::AVAILABLE);
        EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""), bytes);
        std::string error;
        EXPECT_TRUE(SaveFileFormat::Decode(saved(), error).has_value()) << error;
        ++attempt;
    }
    EXPECT_EQ(attempt, 3);

    // A second unreadable save does not replace the first one kept.
    RestartEngine();
    ASSERT_TRUE(platform::WriteFileWhole(savePath(), "second"));
    manager();
    EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""),
              cases.back().second);
    EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable-2").value_or(""),
              "second");
}

TEST_F(SaveManagerTest, AWriteStoppedBeforeTheRenameLeavesTheOldSaveWhole) {
    SetTwoLevels();
    const std::string before = saved();
    // A crash mid-write leaves at most a partial temporary file beside the save.
    ASSERT_TRUE(platform::WriteFileWhole(dataFolder() / "Gloomfen-save.dat.tmp-crash", before.substr(0, 40)));
    // A full disk: every write beyond a few bytes fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ::getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    manager().SetLevelStatus("3_Marsh", Status::AVAILABLE);
    ::setrlimit(RLIMIT_FSIZE, &original);
    EXPECT_EQ(saved(), before);
    EXPECT_GE(log().Count(platform::LogLevel::Error, "the save file was not written"), 1);
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::AVAILABLE) << "memory keeps the change";

    RestartEngine();
    SaveManager::saveData = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::UNKNOW);
    manager().SetLevelStatus("3_Marsh", Status::AVAILABLE);
    RestartEngine();
    SaveManager::saveData = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::AVAILABLE) << "the next change writes it";
}

TEST_F(SaveManagerTest, DeleteStartsAnEmptySaveSharedByEveryCopy) {
    SetTwoLevels();
    SaveManager& first = manager();
    SaveManager* second = CreateObject("Another")->AddComponent<SaveManager>();
    EXPECT_TRUE(first.CanDeleteSave());
    second->Delete();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
    EXPECT_TRUE(SaveManager::saveData.data().empty());
    EXPECT_EQ(first.GetLevelStatus("1_Forest"), Status::UNKNOW);

    std::filesystem::remove(savePath());
    SaveManager::saveData.Set("kept", Status::WIN);
    first.Delete();
    EXPECT_FALSE(std::filesystem::exists(savePath())) << "no file, nothing happens";
    EXPECT_EQ(first.GetLevelStatus("kept"), Status::WIN);

    SaveManager::CreateNewOrErase();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
    SaveManager::saveData.Set("memory only", Status::WIN);
    SaveManager::DeleteSaveFile();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_EQ(first.GetLevelStatus("memory only"), Status::WIN);
}

TEST_F(SaveManagerTest, UnlockAllOpensEveryLevelSceneOfTheContent) {
    const auto content = dataFolder() / "content";
    for (const char* file : {"2_Pond.scene.json", "1_Forest.scene.json", "3_Marsh"}) {
        ASSERT_TRUE(platform::WriteFileWhole(content / "Scenes" / "Levels" / file, "{}"));
    }
    platform::Paths::SetContentPath(content);
    manager().SetLevelStatus("0_Old", Status::WIN);
    SaveManager::UnlockAll();
    const std::vector<SaveFile::LevelData> expected = {{"1_Forest.scene", Status::AVAILABLE},
                                                       {"2_Pond.scene", Status::AVAILABLE},
                                                       {"3_Marsh", Status::AVAILABLE}};
    std::string error;
    const auto written = SaveFileFormat::Decode(saved(), error);
    ASSERT_TRUE(written.has_value()) << error;
    EXPECT_EQ(written->datas, expected);
    SaveManager::ResetAll();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));

    const auto lowerCase = dataFolder() / "lower";
    ASSERT_TRUE(platform::WriteFileWhole(lowerCase / "scenes" / "levels" / "4_Mill.json", "{}"));
    platform::Paths::SetContentPath(lowerCase);
    SaveManager::UnlockAll();
    EXPECT_EQ(SaveManager::saveData.Get("4_Mill"), Status::AVAILABLE);
}

TEST_F(SaveManagerTest, DeleteControlsFollowWhetherASaveCanBeDeleted) {
    struct Case {
        bool managerAnswers;
        bool reverse;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{
             {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "manager " << c.managerAnswers << " reverse " << c.reverse);
        RestartEngine();
        if (c.managerAnswers) {
            CreateObject("Saves")->AddComponent<SaveManager>();
        }
        platform::SceneObject* control = CreateObject("DeleteButton");
        control->SetActive(false);
        control->AddComponent<Tamboro::Tools::Enable_Object_Saves>()->reverse = c.reverse;
        control->SetActive(true);
        EXPECT_EQ(control->activeSelf(), c.shown);
    }

    RestartEngine();
    SetTwoLevels();
    CreateObject("Saves")->AddComponent<SaveManager>();
    CreateObject("DeleteButton")->AddComponent<Tamboro::Tools::DeleteSaveCaller>()->OnClick();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
}

} // namespace
