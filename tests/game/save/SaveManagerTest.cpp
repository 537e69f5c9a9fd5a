/*
 * Checks how level statuses are kept, from calls on the manager through the encoding to the real
 * file in a data folder of the test's own. Most tests change statuses, then compare the file with
 * hand-written bytes or decode it again. The save data is static and shared by every manager, so
 * tests that must prove a value came from disk restart the engine and empty that data first.
 * Others stage trouble before the save is opened: a held lock, foreign things in the save's place,
 * a full disk. The first manager() call opens the save, so files, paths and locks must be in place
 * before it.
 */
#include "game/save/SaveManager.h"

#include "AnnotatedBytes.h"
#include "game/save/DeleteSaveCaller.h"
#include "game/save/Enable_Object_Saves.h"
#include "game/save/SaveFileFormat.h"
#include "game/save/SaveNotice.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/TextLabel.h"
#include "platform/files/FolderLock.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/storage/NrbfReader.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tamboro::ZibboGloomfen;
using Status = SaveManager::EActStatus;

namespace {

// Built from the source folder given at compile time, so the expected files are found from
// whatever directory the tests run in.
const std::filesystem::path Expected = std::filesystem::path(GLOOMFEN_SOURCE_DIR) / "tests" / "game" / "save";

class SaveManagerTest : public testing_support::EngineFixture {
protected:
    std::filesystem::path savePath() const { return dataFolder() / "Gloomfen-save.dat"; }
    // The marker keeps a missing or unreadable file apart from an empty one in comparisons.
    std::string saved() const { return platform::ReadFileWhole(savePath()).value_or("<missing>"); }
    // Returns a reference, so it cannot use ASSERT; the exception makes the test fail where a null
    // would be dereferenced. The first call in a run also has effects on disk, as it opens or
    // creates the save.
    SaveManager& manager() {
        SaveManager* instance = SaveManager::Instance();
        if (instance == nullptr) {
            throw std::runtime_error("no save manager");
        }
        return *instance;
    }
    /// The three changes of the hand-derived file.
    void SetTwoLevels() {
        // The forest is set twice with the pond in between, so the expected file also shows that
        // updating a level keeps its place in the order.
        manager().SetLevelStatus("1_Forest", Status::LOCKED);
        manager().SetLevelStatus("2_Pond", Status::AVAILABLE);
        manager().SetLevelStatus("1_Forest", Status::WIN);
    }
};

TEST_F(SaveManagerTest, FilesMatchTheHandDerivedBytes) {
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    // Called for its effect alone: starting the manager is enough to write an empty save where
    // there was none.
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
    // The static data is reachable without a manager and is not tied to the engine's run. Emptying
    // it before the next manager() call ensures that the statuses below can only come from the
    // file.
    SaveManager::saveData() = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("2_Pond"), Status::AVAILABLE);
    const std::vector<SaveFile::LevelData> order = {{"1_Forest", Status::WIN}, {"2_Pond", Status::AVAILABLE}};
    EXPECT_EQ(SaveManager::saveData().datas, order);
    // Living in this scene keeps the manager through scene changes.
    EXPECT_EQ(manager().sceneObject().scene()->name(), "DontDestroyOnLoad");

    // Two hundred levels, names of every length and script, read back as they went in.
    SaveFile big;
    for (int i = 0; i < 200; ++i) {
        // Names run from 3 bytes (no x, two for the accented letter, one digit) to 204 (199 + 2 +
        // 3). That passes 127 bytes, beyond which the format's length prefix needs a second byte.
        // The statuses cycle through 1, 2 and 3.
        big.Set(std::string(static_cast<std::size_t>(i), 'x') + "\xc3\xa9" + std::to_string(i),
                static_cast<Status>(1 + i % 3));
    }
    // Called after the last Set, so that the ordered list compared below holds everything that was
    // recorded.
    big.RebuildDatas();
    std::string error;
    const auto back = SaveFileFormat::Decode(SaveFileFormat::Encode(big), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->datas, big.datas);
    EXPECT_EQ(back->data(), big.data());
}

TEST_F(SaveManagerTest, TheDictionaryIsSizedAsTheStandardOneGrows) {
    // The size is 0 when empty and 3 from the first key. A full table grows to a listed prime of
    // at least twice its size: an 8th key takes 7 to 17, since 14 is the least allowed. For 20000
    // keys the steps go on to 17519, still too small, and then to 36353.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 3},  {3, 3},        {4, 7},
                                                    {7, 7}, {8, 17}, {20000, 36353}};
    for (const auto& [keys, hashSize] : cases) {
        SCOPED_TRACE(testing::Message() << keys << " keys");
        SaveFile save;
        for (int i = 0; i < keys; ++i) {
            save.Set("L" + std::to_string(i), Status::WIN);
        }
        save.RebuildDatas();
        std::string error;
        // Read as a raw object graph, because a decoded SaveFile does not carry the hash size of
        // the dictionary in the file.
        const auto graph = platform::nrbf::Read(SaveFileFormat::Encode(save), error);
        ASSERT_TRUE(graph.has_value()) << error;
        using platform::nrbf::As;
        const auto* root = As<platform::nrbf::ClassObject*>(&graph->root);
        // As returns a pointer to the stored pointer, so both levels must be checked before Member
        // is called through them.
        ASSERT_TRUE(root != nullptr && *root != nullptr);
        const auto* dictionary = As<platform::nrbf::ClassObject*>((*root)->Member("_data"));
        ASSERT_TRUE(dictionary != nullptr && *dictionary != nullptr);
        const auto* size = As<platform::nrbf::Primitive>((*dictionary)->Member("HashSize"));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->AsInt32(), hashSize);
    }
}

TEST_F(SaveManagerTest, ASecondCopyOnTheFolderSaysSoAndWritesNothing) {
    SetTwoLevels();
    const std::string before = saved();
    // Ends the manager that holds the folder's lock; otherwise the test could not take it below,
    // just as the Take at the end is refused.
    RestartEngine();
    std::string why;
    bool held = false;
    // Stands in for the other running copy: the folder stays locked for as long as this object
    // holds a value.
    auto other = platform::FolderLock::Take(dataFolder(), why, held);
    ASSERT_TRUE(other.has_value()) << why;
    log().Clear();
    EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::WIN) << "it reads";
    EXPECT_TRUE(SaveManager::anotherCopyRuns());
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "the game is already running on"), 1);
    // Three different routes to the file, a status change, a deletion and a fresh start, must all
    // respect the other copy's lock.
    manager().SetLevelStatus("2_Pond", Status::WIN);
    manager().Delete();
    SaveManager::CreateNewOrErase();
    EXPECT_EQ(saved(), before) << "the other copy's file is not touched";
    EXPECT_TRUE(SaveManager::lastWriteFailed()) << "so the player is told";

    // Released before the restart, so that the new run's manager finds the folder free when it
    // starts.
    other.reset();
    RestartEngine();
    manager().SetLevelStatus("2_Pond", Status::WIN);
    EXPECT_FALSE(SaveManager::anotherCopyRuns());
    EXPECT_NE(saved(), before) << "the lock goes with the copy that held it";
    // Refused because this run's manager now has the lock. The held flag tells that case from a
    // folder that could not be locked for some other reason.
    EXPECT_FALSE(platform::FolderLock::Take(dataFolder(), why, held).has_value());
    EXPECT_TRUE(held);
}

TEST_F(SaveManagerTest, AWriteTakesInWhatAnotherWriterRecordedAndNeverUndoesAWin) {
    const std::vector<std::string> levels = {"Level1", "Level2", "Level3", "Level4",
                                             "Level5", "Level6", "Level7"};
    // Started first: it has seen only the first level open.
    manager().SetLevelStatus("Level1", Status::AVAILABLE);
    manager().SetLevelStatus("Level2", Status::LOCKED);
    // Meanwhile another writer (an older game, without the lock) wins all seven.
    SaveFile other;
    for (const std::string& level : levels) {
        other.Set(level, Status::WIN);
    }
    other.Set("Bonus", Status::AVAILABLE);
    other.RebuildDatas();
    // Written straight to disk, past the manager, whose memory still says that Level1 is available
    // and Level2 locked.
    ASSERT_TRUE(platform::WriteFileWhole(savePath(), SaveFileFormat::Encode(other)));

    // Level2 is the telling case: memory moves it from locked to available while the file says
    // won, and the win must stand. Level3 to Level7 and Bonus are known only from the file and
    // must survive the write too.
    manager().SetLevelStatuses({{"Level1", Status::WIN}, {"Level2", Status::AVAILABLE}});
    std::string error;
    const auto written = SaveFileFormat::Decode(saved(), error);
    ASSERT_TRUE(written.has_value()) << error;
    for (const std::string& level : levels) {
        EXPECT_EQ(written->Get(level), Status::WIN) << level;
        EXPECT_EQ(manager().GetLevelStatus(level), Status::WIN) << level << " in memory too";
    }
    EXPECT_EQ(written->Get("Bonus"), Status::AVAILABLE);
    EXPECT_EQ(written->datas.front().name, "Level1") << "this copy's order first";

    // A deletion is no other writer: it empties the save.
    manager().Delete();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
}

TEST_F(SaveManagerTest, AHugeSaveRoundTripsAndTheWriterNeverWritesWhatTheReaderRefuses) {
    SaveFile huge;
    for (int i = 0; i < 20000; ++i) {
        // The last level alone is not won, so a reader that returned one status for everything
        // would be caught below.
        huge.Set("Level" + std::to_string(i), i < 19999 ? Status::WIN : Status::AVAILABLE);
    }
    huge.RebuildDatas();
    // A premise of the test: if the full encoding fitted, the compact form would never be needed.
    ASSERT_GT(SaveFileFormat::Encode(huge).size(), SaveFileFormat::MaximumSize()) << "too big written whole";
    std::string note;
    // Gives nothing when even the compact form is too big; the note then carries the reason.
    const auto compact = SaveFileFormat::EncodeToWrite(huge, note);
    ASSERT_TRUE(compact.has_value()) << note;
    EXPECT_LE(compact->size(), SaveFileFormat::MaximumSize());
    ASSERT_TRUE(platform::WriteFileWhole(savePath(), *compact));

    EXPECT_EQ(manager().GetLevelStatus("Level19999"), Status::AVAILABLE);
    // One change to a known level and one new level, so both kinds of update go through a save of
    // this size.
    manager().SetLevelStatuses({{"Level19999", Status::WIN}, {"Level20000", Status::AVAILABLE}});
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "written without its dictionary's pairs"), 1);
    EXPECT_LE(std::filesystem::file_size(savePath()), SaveFileFormat::MaximumSize());
    RestartEngine();
    EXPECT_EQ(log().Count(platform::LogLevel::Error, SaveManager::UnreadableLog), 0);
    // The 20000 levels of the first file, Level0 to Level19999, and the added Level20000.
    ASSERT_EQ(manager().saveData().data().size(), 20001u);
    EXPECT_EQ(manager().GetLevelStatus("Level0"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("Level19999"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("Level20000"), Status::AVAILABLE);

    // Past what even the trimmed save can hold: refused, and the file in place stays whole.
    const std::string before = saved();
    std::vector<std::pair<std::string, Status>> more;
    for (int i = 0; i < 12000; ++i) {
        // The names alone add 528,890 bytes: 12000 times 40 letters and 48,890 digits. With the
        // 20001 levels already there and what each entry costs besides its name, this passes the
        // limit.
        more.emplace_back(std::string(40, 'n') + std::to_string(i), Status::LOCKED);
    }
    log().Clear();
    manager().SetLevelStatuses(more);
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "more than the 1048576 a save may hold"), 1);
    EXPECT_TRUE(SaveManager::lastWriteFailed());
    EXPECT_EQ(saved(), before);
}

TEST_F(SaveManagerTest, AnUnreadableSaveIsKeptAsideAndPlayGoesOnEmpty) {
    const std::string good = testing_support::ReadAnnotatedBytes(Expected / "save-two-levels.txt");
    // Three ways to be unreadable: bytes that are no save, a real save broken off halfway, and one
    // that keeps a real save's beginning but goes on as something else.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "not a save at all"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another graph", good.substr(0, 17) + "\x06\x01\x00\x00\x00\x01x\x0b"},
    };
    int attempt = 0;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        RestartEngine();
        // Clears the file kept by the previous case. Left there, it would push this one to a
        // numbered name, as the end of the test shows, and the comparison below would read the
        // wrong file.
        std::filesystem::remove_all(dataFolder());
        ASSERT_TRUE(platform::WriteFileWhole(savePath(), bytes));
        log().Clear();
        EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::UNKNOW);
        EXPECT_EQ(log().Count(platform::LogLevel::Error, SaveManager::UnreadableLog), 1);
        EXPECT_TRUE(log().Contains("moved aside as"));
        EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""), bytes);
        manager().SetLevelStatus("1_Forest", Status::AVAILABLE);
        // Checked again after a write, since the new save must leave the kept bytes alone.
        EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""), bytes);
        std::string error;
        EXPECT_TRUE(SaveFileFormat::Decode(saved(), error).has_value()) << error;
        ++attempt;
    }
    // Confirms that the loop really went through all its cases.
    EXPECT_EQ(attempt, 3);

    // A second unreadable save does not replace the first one kept.
    RestartEngine();
    // This time the folder is not cleared, so the last case's kept file is still there and its
    // name is taken.
    ASSERT_TRUE(platform::WriteFileWhole(savePath(), "second"));
    manager();
    EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""),
              cases.back().second);
    EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable-2").value_or(""),
              "second");
}

TEST_F(SaveManagerTest, WhatStandsInPlaceOfTheSaveIsNamedAndMovedAside) {
    std::string badName = testing_support::ReadAnnotatedBytes(Expected / "save-two-levels.txt");
    const auto at = badName.find("1_Forest");
    ASSERT_NE(at, std::string::npos);
    // One byte is swapped for one byte, so every length in the file still holds and the name's
    // encoding is the only thing wrong. The byte 0xff never occurs in UTF-8.
    badName[at + 1] = '\xff';
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a folder",
         [](const auto& path) { ASSERT_TRUE(platform::WriteFileWhole(path / "inside", "child's drawing")); },
         "is a folder, not a save file; it is moved aside as"},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "not a regular file"},
        {"a huge sparse file",
         [](const auto& path) {
             ASSERT_TRUE(platform::WriteFileWhole(path, "x"));
             // Grows the file to 1 GiB without filling it, so it takes next to no disk space,
             // while a reader that did not look at the size first would have to load it all.
             std::filesystem::resize_file(path, 1ull << 30);
         },
         "more than a save may hold"},
        {"invalid UTF-8 in a level name",
         [&](const auto& path) { ASSERT_TRUE(platform::WriteFileWhole(path, badName)); }, "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        std::filesystem::remove_all(dataFolder());
        // Needed for the FIFO, as mkfifo does not create missing parent folders.
        std::filesystem::create_directories(dataFolder());
        c.make(savePath());
        log().Clear();
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The
        // steady clock is not moved by changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::UNKNOW);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "nothing waited on";
        EXPECT_TRUE(log().Contains(c.logged));
        EXPECT_TRUE(log().Contains(savePath().string()));
        EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Gloomfen-save.dat.unreadable"));
        // Play must be able to go on: with the obstacle moved away, a normal save can be written
        // in its place.
        manager().SetLevelStatus("1_Forest", Status::WIN);
        std::string error;
        EXPECT_TRUE(SaveFileFormat::Decode(saved(), error).has_value()) << error;
    }
    // The folder is cleared before each case, so what is left is from the last one, the save with
    // the broken name.
    EXPECT_EQ(platform::ReadFileWhole(dataFolder() / "Gloomfen-save.dat.unreadable").value_or(""), badName);
}

TEST_F(SaveManagerTest, NamesThatAreNotUtf8AreRepairedBeforeTheyAreWritten) {
    manager().SetLevelStatus("Mo\xffn", Status::WIN);
    std::string error;
    const auto back = SaveFileFormat::Decode(saved(), error);
    ASSERT_TRUE(back.has_value()) << error;
    // The stray byte becomes the three bytes of U+FFFD, the replacement character, so the 4-byte
    // name is stored as 6 bytes and found under the repaired name.
    EXPECT_EQ(back->Get("Mo\xef\xbf\xbdn"), Status::WIN);
}

TEST_F(SaveManagerTest, StaleTemporaryFilesOfACrashedWriteGoOnStart) {
    const auto stale = dataFolder() / "Gloomfen-save.dat.tmp-AbC123";
    const auto fresh = dataFolder() / "Gloomfen-save.dat.tmp-XyZ789";
    const auto other = dataFolder() / "notes.tmp-AbC123";
    for (const auto& file : {stale, fresh, other}) {
        ASSERT_TRUE(platform::WriteFileWhole(file, "half a save"));
        // All three files are made an hour old, and only one is then made new again. That leaves
        // one old file with the save's name, a recent one with it, and an old one of some other
        // name; only the first may go.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(1));
    }
    std::filesystem::last_write_time(fresh, std::filesystem::file_time_type::clock::now());
    manager();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "perhaps another run's write in progress";
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(SaveManagerTest, ThePlayerIsToldOnceWhenProgressCannotBeKept) {
    platform::DeviceLanguage::Force(platform::SystemLanguage::French);
    // A guard whose destructor lifts the forced language however the test ends, including by a
    // failed ASSERT.
    struct Unforce {
        ~Unforce() { platform::DeviceLanguage::Force(std::nullopt); }
    } unforce;
    ASSERT_TRUE(platform::WriteFileWhole(dataFolder() / "a-file", "not a folder"));
    // The path leads through a regular file, so the folder can never be created. Unlike removed
    // permissions, this stops a run as root as well.
    platform::Paths::SetPersistentDataPath(dataFolder() / "a-file" / "data");
    manager().SetLevelStatus("Level1", Status::WIN);
    EXPECT_TRUE(SaveManager::lastWriteFailed());
    StepFrames(2);
    // A second failed write in the same run; the count below shows that it brings no second
    // message.
    manager().SetLevelStatus("Level2", Status::AVAILABLE);
    StepFrames(2);
    EXPECT_EQ(log().Count(platform::LogLevel::Message, "the player is told"), 1);
    const auto labels = world().FindObjectsOfType<platform::TextLabel>();
    ASSERT_EQ(labels.size(), 2u) << "the line and its shadow";
    for (const platform::TextLabel* label : labels) {
        EXPECT_EQ(label->text,
                  "Nous ne pouvons pas retenir ta progression cette fois, mais tu peux continuer à jouer !")
            << "in the player's language, shadow too";
    }
    StepSeconds(7.0f);
    // The labels found earlier are still used here: the message is hidden, not destroyed.
    EXPECT_FALSE(labels[0]->sceneObject().activeInHierarchy()) << "it goes after a while, play goes on";
    // The path is mended without a restart, so the next change must reach the disk and clear the
    // failure flag by itself.
    platform::Paths::SetPersistentDataPath(dataFolder());
    manager().SetLevelStatus("Level3", Status::AVAILABLE);
    EXPECT_FALSE(SaveManager::lastWriteFailed());
}

/// Runs a scenario in a child process with a mount namespace of its own, on a small tmpfs at
/// `folder`: 0 when it held, 77 when no tmpfs can be mounted here, else the step that failed.
int OnSmallDisk(const std::filesystem::path& folder, const std::function<int()>& scenario) {
    // Made before the fork, since the mount needs an existing folder to sit on.
    std::filesystem::create_directories(folder);
    // The child works on a copy of the whole engine, so its paths, manager and log never reach the
    // parent. It leaves through _exit, which skips the exit handlers and static destructors
    // inherited from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // The new namespace keeps the mounts to the child, and marking the tree private stops them
        // from spreading back. They vanish with the child, so nothing has to be unmounted.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            ::_exit(77);
        }
        ::_exit(scenario());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives 100 plus its number, so a segmentation fault (11) reads as
    // 111 and is not taken for a step or for the skip code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(SaveManagerTest, OnAFullDiskTheUnreadableSaveIsMovedAsideNotLost) {
    const auto disk = dataFolder() / "disk";
    // Failures recorded by test macros in the child would be lost with it, so the scenario reports
    // its failed step as a number.
    const int result = OnSmallDisk(disk, [&] {
        platform::Paths::SetPersistentDataPath(disk);
        // Small enough for the 64k disk, yet too big to be copied once the rest is filled.
        const std::string garbage(20000, 'g');
        if (!platform::WriteFileWhole(disk / "Gloomfen-save.dat", garbage)) {
            return 1;
        }
        // Fill what is left, so that no copy of the save could be made.
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        // Ends at the first write that stores nothing, which is when the disk is full.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        manager().SetLevelStatus("Level1", Status::WIN);
        manager().SetLevelStatus("Level2", Status::AVAILABLE);
        // A missing file fails here too, as an empty optional never equals the text. Renaming
        // needs no room for the contents, which is why the old bytes can survive on a full disk.
        if (platform::ReadFileWhole(disk / "Gloomfen-save.dat.unreadable") != garbage) {
            return 2;
        }
        // With no room left the new save cannot be stored, and the manager must admit it.
        return SaveManager::lastWriteFailed() ? 0 : 3;
    });
    if (result == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here (needs a mount namespace)";
    }
    EXPECT_EQ(result, 0);
}

TEST_F(SaveManagerTest, AnUnreadableSaveThatCannotBeMovedIsNeverWrittenOver) {
    const auto disk = dataFolder() / "disk";
    const int result = OnSmallDisk(disk, [&] {
        platform::Paths::SetPersistentDataPath(disk);
        const auto save = disk / "Gloomfen-save.dat";
        if (!platform::WriteFileWhole(save, "garbage")) {
            return 1;
        }
        // A file that is a mount point cannot be renamed.
        if (::mount(save.c_str(), save.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return 77;
        }
        log().Clear();
        manager().SetLevelStatus("Level1", Status::WIN);
        if (!log().Contains("cannot be moved aside") || !log().Contains("not written over")) {
            return 2;
        }
        if (platform::ReadFileWhole(save) != "garbage" || !SaveManager::lastWriteFailed()) {
            return 3;
        }
        // This message would mean that a write was tried and failed; here none may be tried at
        // all.
        return log().Contains("cannot write") ? 4 : 0;
    });
    if (result == 77) {
        GTEST_SKIP() << "no tmpfs can be mounted here (needs a mount namespace)";
    }
    EXPECT_EQ(result, 0);
}

TEST_F(SaveManagerTest, AWriteStoppedBeforeTheRenameLeavesTheOldSaveWhole) {
    SetTwoLevels();
    const std::string before = saved();
    // A crash mid-write leaves at most a partial temporary file beside the save.
    ASSERT_TRUE(platform::WriteFileWhole(dataFolder() / "Gloomfen-save.dat.tmp-crash", before.substr(0, 40)));
    // A full disk: every write beyond a few bytes fails.
    std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored above, a write past the size limit returns an error; by default the
    // signal would end the process.
    rlimit original{};
    ::getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    // Only the soft limit is lowered, because an unprivileged process may raise that one again. It
    // is restored right after the one change, before anything else has to write a file.
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    manager().SetLevelStatus("3_Marsh", Status::AVAILABLE);
    ::setrlimit(RLIMIT_FSIZE, &original);
    EXPECT_EQ(saved(), before);
    EXPECT_GE(log().Count(platform::LogLevel::Error, "the save file was not written"), 1);
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::AVAILABLE) << "memory keeps the change";

    RestartEngine();
    // Drops the change that memory kept, so the next reads show what the file holds: the two old
    // levels and no marsh.
    SaveManager::saveData() = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("1_Forest"), Status::WIN);
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::UNKNOW);
    manager().SetLevelStatus("3_Marsh", Status::AVAILABLE);
    RestartEngine();
    SaveManager::saveData() = SaveManager::SaveFile();
    EXPECT_EQ(manager().GetLevelStatus("3_Marsh"), Status::AVAILABLE) << "the next change writes it";
}

TEST_F(SaveManagerTest, DeleteStartsAnEmptySaveSharedByEveryCopy) {
    SetTwoLevels();
    SaveManager& first = manager();
    // A second manager beside the first. Both work on the same static data, so a deletion through
    // one must be seen through the other.
    SaveManager* second = CreateObject("Another")->AddComponent<SaveManager>();
    EXPECT_TRUE(first.CanDeleteSave());
    second->Delete();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
    EXPECT_TRUE(SaveManager::saveData().data().empty());
    EXPECT_EQ(first.GetLevelStatus("1_Forest"), Status::UNKNOW);

    std::filesystem::remove(savePath());
    // Set directly in the data, so it exists in memory alone. Delete finds no file and must leave
    // both disk and memory as they are.
    SaveManager::saveData().Set("kept", Status::WIN);
    first.Delete();
    EXPECT_FALSE(std::filesystem::exists(savePath())) << "no file, nothing happens";
    EXPECT_EQ(first.GetLevelStatus("kept"), Status::WIN);

    // Unlike Delete, this writes an empty save even where no file exists.
    SaveManager::CreateNewOrErase();
    EXPECT_EQ(saved(), testing_support::ReadAnnotatedBytes(Expected / "save-empty.txt"));
    SaveManager::saveData().Set("memory only", Status::WIN);
    // Removes the file only; the statuses in memory stay, as the last check shows.
    SaveManager::DeleteSaveFile();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_EQ(first.GetLevelStatus("memory only"), Status::WIN);
}

TEST_F(SaveManagerTest, UnlockAllOpensEveryLevelSceneOfTheContent) {
    const auto content = dataFolder() / "content";
    // Listed out of order, while the expected list is sorted by name. Only the last extension is
    // dropped: 1_Forest.scene.json becomes 1_Forest.scene, and 3_Marsh, which has none, keeps its
    // name.
    for (const char* file : {"2_Pond.scene.json", "1_Forest.scene.json", "3_Marsh"}) {
        ASSERT_TRUE(platform::WriteFileWhole(content / "Scenes" / "Levels" / file, "{}"));
    }
    platform::Paths::SetContentPath(content);
    // A level that the content does not have. It is missing from the expected list because
    // unlocking replaces the save and does not add to it.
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

    // The same folders in lower case, which must be found on file systems that tell the cases
    // apart.
    const auto lowerCase = dataFolder() / "lower";
    ASSERT_TRUE(platform::WriteFileWhole(lowerCase / "scenes" / "levels" / "4_Mill.json", "{}"));
    platform::Paths::SetContentPath(lowerCase);
    SaveManager::UnlockAll();
    EXPECT_EQ(SaveManager::saveData().Get("4_Mill"), Status::AVAILABLE);
}

TEST_F(SaveManagerTest, DeleteControlsFollowWhetherASaveCanBeDeleted) {
    struct Case {
        bool managerAnswers;
        bool reverse;
        bool shown;
    };
    // The control shows when exactly one of the first two flags is set: with a manager it is
    // shown, with a manager and reverse it is hidden, and without a manager the two answers swap.
    for (const Case& c : std::vector<Case>{
             {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "manager " << c.managerAnswers << " reverse " << c.reverse);
        RestartEngine();
        if (c.managerAnswers) {
            CreateObject("Saves")->AddComponent<SaveManager>();
        }
        platform::SceneObject* control = CreateObject("DeleteButton");
        // Kept inactive while the component is added, so that reverse is already set when
        // activation makes it decide. The component may then switch its own object off again,
        // which activeSelf reveals.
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
