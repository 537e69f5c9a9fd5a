/*
 * Exercises an SQLite-backed key-value store, both through the engine's `Preferences::Current()`
 * and through instances built on files of their own. A typical test plants or changes the database
 * file, calls `RestartEngine()` so that the next `Current()` opens it afresh, then reads values,
 * the log and the folder to see what the store made of it. `DatabaseOf` and `OtherConnection` talk
 * to SQLite directly, so files can be made, locked and read back without the class under test. An
 * empty `file()` is how the store shows that it runs in memory only.
 */
#include "platform/storage/Preferences.h"

#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <filesystem>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

using PreferencesTest = testing_support::EngineFixture;

/// A database made with SQL of its own, as another program (or another version) might leave it.
std::string DatabaseOf(const std::filesystem::path& file, const char* sql) {
    // The SQL may hold several statements; `sqlite3_exec` runs them in turn.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the bytes are read, so that no transaction or lock of this connection is left
    // on the file.
    sqlite3_close(db);
    // A failed read gives an empty string. As a planted file that would count as a fresh start,
    // not as an unreadable one, so the caller's log check would fail.
    return ReadFileWhole(file).value_or("");
}

TEST_F(PreferencesTest, IntegersAndStringsKeepTheirKindAndFallBack) {
    Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.file(), dataFolder() / "preferences.db");
    EXPECT_EQ(preferences.GetInt("countState", -1), -1);
    EXPECT_EQ(preferences.GetString("shown", "no"), "no");
    EXPECT_FALSE(preferences.HasKey("countState"));

    preferences.SetInt("countState", 3);
    preferences.SetString("shown", "yes");
    EXPECT_EQ(preferences.GetInt("countState"), 3);
    EXPECT_EQ(preferences.GetString("shown"), "yes");
    // A value read as the other kind is not converted: the 3 stays an integer and the caller gets
    // the fallback.
    EXPECT_EQ(preferences.GetString("countState", "other kind"), "other kind");
    EXPECT_EQ(preferences.GetInt("shown", 9), 9);

    // A key holds one value of one kind. Setting the string replaces the integer, so `GetInt`
    // falls back to 9 from here on.
    preferences.SetString("countState", "now a string");
    EXPECT_EQ(preferences.GetInt("countState", 9), 9);
    EXPECT_EQ(preferences.GetString("countState"), "now a string");

    preferences.DeleteKey("countState");
    EXPECT_FALSE(preferences.HasKey("countState"));
    EXPECT_TRUE(preferences.HasKey("shown"));
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("shown"));
}

TEST_F(PreferencesTest, SavedAndClosedValuesSurviveARestart) {
    Preferences::Current().SetInt("lastDayPlayed", 2026357);
    Preferences::Current().SetString("rateme", "later");
    ASSERT_TRUE(Preferences::Current().Save());
    // These two changes come after the `Save`, so it cannot account for them: the restart has to
    // carry both a new value and a deletion to the file.
    Preferences::Current().SetInt("delay", 4);
    Preferences::Current().DeleteKey("rateme");
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetInt("lastDayPlayed"), 2026357);
    EXPECT_EQ(Preferences::Current().GetInt("delay"), 4) << "closing the engine saves";
    EXPECT_FALSE(Preferences::Current().HasKey("rateme"));
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNeverSql) {
    // Pasted into a statement, this key would close the string literal and start a second
    // statement. The value adds a double quote, a printf mark and a newline.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    Preferences::Current().SetString(hostile, hostile + "\"%s\n");
    // Inside a WHERE clause this key would match every row. The absent key below and the plain
    // "a", which gives the default 0, show that it is compared as a whole.
    Preferences::Current().SetInt("a' OR '1'='1", 5);
    EXPECT_EQ(Preferences::Current().GetString(hostile), hostile + "\"%s\n");
    EXPECT_FALSE(Preferences::Current().HasKey("anything"));
    EXPECT_EQ(Preferences::Current().GetInt("a' OR '1'='1"), 5);
    EXPECT_EQ(Preferences::Current().GetInt("a"), 0);
    // After the restart the text has to come back out of the file, so loading is tested as well as
    // writing.
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetString(hostile), hostile + "\"%s\n");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndAFreshOneStarts) {
    const std::string garbage(4096, '\x5a');
    // No restart follows, so the test relies on the store opening its file no earlier than the
    // first `Current()` below.
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "preferences.db", garbage));
    Preferences::Current().SetInt("countState", 1);
    EXPECT_EQ(Preferences::Current().GetInt("countState"), 1);
    EXPECT_EQ(ReadFileWhole(dataFolder() / "preferences.db.unreadable").value_or(""), garbage);
    EXPECT_EQ(log().Count(LogLevel::Error, "unreadable"), 1);
    // The value must now come from the new database that took the place of the garbage.
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetInt("countState"), 1);
}

TEST_F(PreferencesTest, HostileFilesAreSetAsideAndTheGameStartsWithItsDefaults) {
    const std::filesystem::path file = dataFolder() / "preferences.db";
    // 400 rows make the table and its key index outgrow the first pages, so there is a later page
    // to damage.
    std::string damaged =
        DatabaseOf(dataFolder() / "damaged.db",
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                   "value); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 400) INSERT INTO preferences SELECT 'key' || i, 0, i FROM n");
    // At 4096 bytes a page this makes sure that the third page, bytes 8192 to 12287, is there to
    // be overwritten.
    ASSERT_GT(damaged.size(), 3 * 4096u);
    // Overwrites bytes 8192 to 8255, the start of the third page. The file header and the schema
    // on the first page stay whole, so the file still looks like a database until that page is
    // read.
    std::fill(damaged.begin() + 4096 * 2, damaged.begin() + 4096 * 2 + 64, '\x7f');
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The garbage has the first 15 bytes of an SQLite header, but 0x01 where the sixteenth must be
    // zero. The last two are sound databases with an unsuitable table: one has other column names,
    // the other has the right names but no primary key on `key`.
    const Case cases[] = {
        {"a damaged page", damaged},
        {"garbage", std::string("SQLite format 3") + std::string(2000, '\x01')},
        {"a table of another shape",
         DatabaseOf(dataFolder() / "shaped.db", "CREATE TABLE preferences (name TEXT, number INTEGER);"
                                                "INSERT INTO preferences VALUES ('countState', 7)")},
        {"a key that is no key",
         DatabaseOf(dataFolder() / "unkeyed.db", "CREATE TABLE preferences (key TEXT, kind INTEGER, value);"
                                                 "INSERT INTO preferences VALUES ('countState', 0, 7)")},
    };
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        ASSERT_TRUE(WriteFileWhole(file, hostile.bytes));
        RestartEngine();
        Preferences& preferences = Preferences::Current();
        // The fallback is expected even where the planted table holds 7 for this key: nothing is
        // salvaged from a table of the wrong shape.
        EXPECT_EQ(preferences.GetInt("countState", -1), -1);
        preferences.SetInt("countState", 2);
        EXPECT_EQ(preferences.GetInt("countState"), 2);
        // Leaves no change waiting. The next round plants its file while this store is still open,
        // and the restart that closes the store must have nothing to write into it.
        EXPECT_TRUE(preferences.Save());
        // A path here, not an empty one, shows that the store went on with a new file and not in
        // memory.
        EXPECT_EQ(preferences.file(), file);
        EXPECT_EQ(log().Count(LogLevel::Error, "was unreadable"), 1);
        // Each round expects exactly one message, and the check after the last restart expects no
        // error at all, so the log starts empty each time.
        log().Clear();
    }
    // Each one kept, none over another.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first file set aside has no number and the next ones count from 2: index 0 gives
        // "preferences.db.unreadable", index 1 gives "preferences.db.unreadable.2", index 3 ends
        // in ".4".
        const auto aside = "preferences.db.unreadable" + (i == 0 ? "" : "." + std::to_string(i + 1));
        // Compared inside `EXPECT_TRUE`, so a mismatch prints the two names and not kilobytes of
        // binary.
        EXPECT_TRUE(ReadFileWhole(dataFolder() / aside) == cases[i].bytes)
            << aside << " keeps " << cases[i].name;
    }
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetInt("countState"), 2);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, AnEmptyFileIsAFreshStart) {
    const std::filesystem::path file = dataFolder() / "preferences.db";
    // To SQLite a file of no bytes is a valid database without tables, so nothing is set aside and
    // no error is logged.
    ASSERT_TRUE(WriteFileWhole(file, ""));
    EXPECT_EQ(Preferences::Current().GetString("Language", "none"), "none");
    Preferences::Current().SetString("Language", "fr");
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetString("Language"), "fr");
    EXPECT_EQ(Preferences::Current().file(), file);
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "preferences.db.unreadable"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, AReadOnlyFileIsReadAndChangesLastTheRun) {
    const std::filesystem::path file = dataFolder() / "preferences.db";
    Preferences::Current().SetInt("countState", 5);
    RestartEngine();
    // Read-only by its mode, and by the format's write version, which holds even for root.
    std::string bytes = ReadFileWhole(file).value_or("");
    ASSERT_GT(bytes.size(), 18u);
    // Offset 18 of the SQLite header is the write version. The library knows 1 and 2; with a
    // larger number it still reads the file but refuses to write. The read version in the next
    // byte is left alone, or the file could not be read either.
    bytes[18] = '\x03';
    ASSERT_TRUE(WriteFileWhole(file, bytes));
    // The mode is changed last, since the bytes above still had to be written.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    RestartEngine();

    Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.GetInt("countState"), 5);
    preferences.SetInt("countState", 6);
    preferences.SetString("Language", "he");
    EXPECT_EQ(preferences.GetInt("countState"), 6);
    // `Save` reports success although nothing can reach the disk, so a caller learns of an
    // in-memory run from the empty `file()`, not from `Save`.
    EXPECT_TRUE(preferences.Save());
    EXPECT_TRUE(preferences.file().empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains("is read-only"));
    RestartEngine();
    // Byte for byte the same: neither the 6 nor the "he" of the run before was written on closing.
    EXPECT_TRUE(ReadFileWhole(file) == bytes) << "left as it was";
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "preferences.db.unreadable"));
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

/// Another program's connection to the file, holding it as SQL says until it goes.
class OtherConnection {
public:
    // The SQL decides what is held: "SELECT 1" touches no table and takes no lock, while a BEGIN
    // without its end keeps its locks until `Execute` ends it or the connection closes.
    OtherConnection(const std::filesystem::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &_db);
        EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    }
    // Closing rolls back a transaction still open and frees its locks. `sqlite3_close` refuses
    // while a statement is unfinalized, so `Read` must finalize its own.
    ~OtherConnection() { sqlite3_close(_db); }
    // A copy would close the same handle a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    /// A value as this connection reads it from the file; -1 when the key is not there.
    int Read(const char* key) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(_db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_TRANSIENT);
        // A step that ends in anything but a row gives -1 too, so a file that is busy reads like a
        // missing key.
        const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
        // Finalizing ends the read and its shared lock; otherwise this reader would stand in the
        // way of the store's next commit.
        sqlite3_finalize(select);
        return value;
    }
    void Execute(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

TEST_F(PreferencesTest, EveryChangeIsCommittedAtOnceOrWithinASecondAndAKillLosesNone) {
    const std::filesystem::path file = dataFolder() / "changes.db";
    const pid_t child = ::fork();
    // The child opens a database of its own after the fork, because an SQLite connection must not
    // be carried across one.
    if (child == 0) {
        Preferences preferences(file);
        preferences.SetInt("Outdoor_Volume", 30);
        // A dragged slider: a value every frame, the last one committed within a second.
        for (int level = 1; level <= 60; ++level) {
            preferences.SetInt("Music_Volume", level);
        }
        // A time one interval ahead is passed in, so the burst is due without any sleep. SIGKILL
        // then ends the child with no destructor run, and only what was already committed can be
        // in the file.
        preferences.CommitIfDue(Preferences::Clock::now() + Preferences::CommitInterval);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure that the child died by a signal; a normal exit would mean that it never got as
    // far as the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    OtherConnection reader(file, "SELECT 1");
    EXPECT_EQ(reader.Read("Outdoor_Volume"), 30) << "the first change is committed at once";
    EXPECT_EQ(reader.Read("Music_Volume"), 60) << "the burst's last value, within the second";

    // Closing commits what waits, without a save asked for.
    {
        Preferences preferences(file);
        preferences.SetInt("first", 1);
        // "first" is committed at once and starts the interval, so this second change has to wait,
        // and only the end of the block can write it.
        preferences.SetInt("waiting", 2);
        EXPECT_TRUE(preferences.pending());
    }
    EXPECT_EQ(reader.Read("waiting"), 2);

    // And so does the engine's frame, once the second has passed.
    Preferences::Current().SetInt("first", 1);
    Preferences::Current().SetInt("framed", 3);
    EXPECT_TRUE(Preferences::Current().pending());
    const auto start = std::chrono::steady_clock::now();
    // The loop itself only asks `pending()`, so the commit must come from the frames. The limit of
    // three intervals turns a commit that never comes into a failed check instead of a hang.
    while (Preferences::Current().pending() &&
           std::chrono::steady_clock::now() - start < 3 * Preferences::CommitInterval) {
        StepFrames(1);
        ::usleep(20000);
    }
    EXPECT_FALSE(Preferences::Current().pending());
    EXPECT_EQ(OtherConnection(dataFolder() / "preferences.db", "SELECT 1").Read("framed"), 3);
}

TEST_F(PreferencesTest, ACommitRefusedWhileAnotherConnectionReadsIsTriedAgain) {
    const std::filesystem::path file = dataFolder() / "preferences.db";
    Preferences::Current().SetInt("countState", 1);
    ASSERT_TRUE(Preferences::Current().Save());
    {
        // BEGIN alone takes no lock. The SELECT takes a shared one, and the open transaction keeps
        // it after the rows are read.
        OtherConnection reader(file, "BEGIN; SELECT count(*) FROM preferences");
        // With no change waiting there is nothing to commit, so the reader is no obstacle.
        ASSERT_TRUE(Preferences::Current().Save());
        Preferences::Current().SetInt("countState", 2);
        EXPECT_FALSE(Preferences::Current().Save()) << "the reader holds the file";
        // A refused commit loses nothing: the change stays pending and readable, ready for the
        // next `Save`.
        EXPECT_TRUE(Preferences::Current().pending());
        EXPECT_EQ(Preferences::Current().GetInt("countState"), 2);
        reader.Execute("COMMIT");
    }
    log().Clear();
    EXPECT_TRUE(Preferences::Current().Save());
    EXPECT_EQ(OtherConnection(file, "SELECT 1").Read("countState"), 2);
}

TEST_F(PreferencesTest, AFileHeldByAnotherProgramIsWaitedForThenUsedInMemoryAndNeverSetAside) {
    const std::filesystem::path file = dataFolder() / "preferences.db";
    Preferences::Current().SetInt("countState", 7);
    // Closes the store, so that the file holds 7 and no connection of the engine is open when the
    // other program takes its lock.
    RestartEngine();
    struct Case {
        const char* what;
        const char* sql;
        int read;
    };
    // BEGIN IMMEDIATE bars other writers but still lets them read the last committed value, so 7
    // is seen and not the uncommitted 8. BEGIN EXCLUSIVE bars readers too, and the fallback -1
    // comes back.
    const Case cases[] = {
        {"held for writing", "BEGIN IMMEDIATE; UPDATE preferences SET value = 8", 7},
        {"held whole", "BEGIN EXCLUSIVE", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = ReadFileWhole(file).value_or("");
        {
            OtherConnection other(file, c.sql);
            log().Clear();
            // The lock must be in place before this call, the first since the restart, because it
            // is here that the store meets the held file.
            Preferences& preferences = Preferences::Current();
            EXPECT_EQ(preferences.GetInt("countState", -1), c.read);
            preferences.SetInt("countState", 9);
            EXPECT_EQ(preferences.GetInt("countState"), 9) << "changes hold for the run";
            EXPECT_TRUE(preferences.file().empty());
            EXPECT_TRUE(log().Contains("is held by another program") || log().Contains("locked")) << c.what;
            EXPECT_FALSE(log().Contains("unreadable"));
            // Undoes the UPDATE to 8, so that the file can be compared with the bytes taken
            // before.
            other.Execute("ROLLBACK");
        }
        RestartEngine();
        EXPECT_FALSE(std::filesystem::exists(dataFolder() / "preferences.db.unreadable"));
        EXPECT_TRUE(ReadFileWhole(file) == before) << "the other program's file is untouched";
        // The lock is gone and the file is used again; the 9 set in memory was not written to it.
        EXPECT_EQ(Preferences::Current().GetInt("countState"), 7);
        // Closes the store that the line above opened. Without this the next round's store would
        // already be open before the lock is taken.
        RestartEngine();
    }
}

TEST_F(PreferencesTest, AFullDiskLeavesThePreferencesInMemoryAndSetsNothingAside) {
    const std::filesystem::path file = dataFolder() / "full.db";
    // A write beyond the size limit raises SIGXFSZ, which would end the process; ignored, it makes
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ::getrlimit(RLIMIT_FSIZE, &original);
    rlimit none = original;
    // Only the soft limit goes to 0, so that no file can grow. The hard limit is kept, which is
    // what allows the soft one to be raised again.
    none.rlim_cur = 0;
    for (int start = 0; start < 3; ++start) {
        ::setrlimit(RLIMIT_FSIZE, &none);
        {
            // Lives in a block of its own, so that closing happens under the limit as well.
            Preferences preferences(file);
            preferences.SetInt("countState", start);
            EXPECT_EQ(preferences.GetInt("countState"), start);
            EXPECT_TRUE(preferences.file().empty());
        }
        ::setrlimit(RLIMIT_FSIZE, &original);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
    // One message for each of the three starts.
    EXPECT_EQ(log().Count(LogLevel::Error, "kept in memory for this run"), 3);
}

} // namespace
