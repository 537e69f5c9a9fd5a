#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

/// Small named values that outlive the game: integers and strings under plain string keys, in an
/// SQLite file. Changes are held in an open transaction until `Save` commits them; closing (the
/// engine shutting down) saves too, so only a crash loses what was not saved. A key holds one
/// kind at a time: setting an integer replaces a string of the same name and the other way round,
/// and reading the other kind gives the fallback.
///
/// A file that is not a readable database (garbage, damaged, or a table of another shape) is kept
/// beside it as "<name>.unreadable" (".unreadable.2" and on when that is taken) and a fresh one is
/// started; a read-only one is read, and changes live in memory for this run, as they do when
/// nothing else works. Failures are logged, never thrown.
class Preferences {
public:
    static constexpr const char* FileName = "preferences.db";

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

    /// The file in use; empty while the values live only in memory.
    const std::filesystem::path& file() const { return _file; }

private:
    /// False, with the reason, when the file is no database, is damaged, or is not ours.
    bool Open(const std::filesystem::path& file, std::string& why);
    bool Execute(const char* sql);
    void Begin();
    void Fail(std::string_view what);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    bool _pending = false;
};

} // namespace platform
