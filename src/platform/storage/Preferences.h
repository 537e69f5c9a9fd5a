#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

/// Small named values that outlive the game: integers and strings under plain string keys, in an
/// SQLite file. A change is committed at once, or, when the last commit is less than
/// `CommitInterval` old (a slider dragged sets a value every frame), within that interval by
/// `CommitIfDue`, which the engine calls each frame; `Save` commits at once, and closing saves
/// too. A key holds one kind at a time: setting an integer replaces a string of the same name
/// and the other way round, and reading the other kind gives the fallback.
///
/// A file that is not a readable database (garbage, damaged, or a table of another shape) is kept
/// beside it as "<name>.unreadable" (".unreadable.2" and on when that is taken) and a fresh one is
/// started. A file another program holds locked is waited for, then read if it can be, and used
/// in memory for the run; a read-only one is read the same way; a folder that takes no file (a
/// full disk) leaves the values in memory. None of these is set aside. A commit refused while
/// another connection reads stays pending and is tried again. Failures are logged, never thrown.
class Preferences {
public:
    static constexpr const char* FileName = "preferences.db";
    static constexpr std::chrono::milliseconds CommitInterval{1000};
    using Clock = std::chrono::steady_clock;

    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The running engine's preferences, in its persistent data folder.
    static Preferences& Current();

    int GetInt(std::string_view key, int fallback = 0);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Commits every change since the last save; false (logged) when the commit failed.
    bool Save();
    /// Commits the pending changes once the interval since the last commit has passed.
    void CommitIfDue(Clock::time_point now = Clock::now());
    /// Changes are waiting for their commit.
    bool pending() const { return _pending; }

    /// The file in use; empty while the values live only in memory.
    const std::filesystem::path& file() const { return _file; }

private:
    /// Why a file could not be used: only a file that is not ours is set aside.
    enum class Refusal { None, NotOurs, Locked, Unwritable };

    /// Refusal::None when the file is in use (or read into memory); otherwise why not, in `why`.
    Refusal Open(const std::filesystem::path& file, std::string& why);
    /// Its values copied into a database in memory, which this run then uses.
    bool CopyIntoMemory(const std::filesystem::path& file, std::string& why);
    bool Execute(const char* sql);
    void Begin();
    /// After a change: commits it now, or leaves it for CommitIfDue.
    void Changed();
    void Fail(std::string_view what);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    bool _pending = false;
    Clock::time_point _lastCommit{};
};

} // namespace platform
