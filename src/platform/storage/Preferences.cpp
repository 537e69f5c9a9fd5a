#include "platform/storage/Preferences.h"

#include "platform/engine/Services.h"
#include "platform/log/Log.h"

#include <sqlite3.h>

namespace platform {
namespace {

constexpr int IntKind = 0;
constexpr int StringKind = 1;

/// One prepared statement with its values bound as parameters, finalised on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _statement != nullptr; }
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return _statement == nullptr ? SQLITE_ERROR : sqlite3_step(_statement); }
    int Int(int column) { return sqlite3_column_int(_statement, column); }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text == nullptr
                   ? std::string()
                   : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

} // namespace

Preferences::Preferences(const std::filesystem::path& file) {
    if (Open(file)) {
        return;
    }
    // Not a database we can use: keep it for whoever wants to look, and start afresh.
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        const auto kept = std::filesystem::path(file.string() + ".unreadable");
        std::filesystem::rename(file, kept, error);
        if (!error) {
            Log::Error("Preferences : " + file.string() + " was unreadable and is kept as " + kept.string());
            if (Open(file)) {
                return;
            }
        }
    }
    Log::Error("Preferences : cannot use " + file.string() + "; preferences are kept in memory for this run");
    Open(":memory:");
    _file.clear();
}

Preferences::~Preferences() {
    Save();
    sqlite3_close(_db);
}

Preferences& Preferences::Current() {
    return Services::Current().preferences();
}

bool Preferences::Open(const std::filesystem::path& file) {
    sqlite3_close(_db);
    _db = nullptr;
    std::error_code error;
    if (file != ":memory:" && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 1000);
    if (sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    _file = file;
    return true;
}

void Preferences::Fail(std::string_view what) {
    Log::Error("Preferences : " + std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : "no database"));
}

bool Preferences::Execute(const char* sql) {
    if (_db == nullptr || sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(sql);
        return false;
    }
    return true;
}

void Preferences::Begin() {
    if (!_pending) {
        _pending = Execute("BEGIN");
    }
}

int Preferences::GetInt(std::string_view key, int fallback) {
    Statement select(_db, "SELECT value FROM preferences WHERE key = ?1 AND kind = ?2");
    select.Bind(1, key);
    select.Bind(2, IntKind);
    return select.Step() == SQLITE_ROW ? select.Int(0) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    Statement select(_db, "SELECT value FROM preferences WHERE key = ?1 AND kind = ?2");
    select.Bind(1, key);
    select.Bind(2, StringKind);
    return select.Step() == SQLITE_ROW ? select.Text(0) : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Begin();
    Statement upsert(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    upsert.Bind(1, key);
    upsert.Bind(2, IntKind);
    upsert.Bind(3, value);
    if (upsert.Step() != SQLITE_DONE) {
        Fail("cannot set " + std::string(key));
    }
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Begin();
    Statement upsert(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    upsert.Bind(1, key);
    upsert.Bind(2, StringKind);
    upsert.Bind(3, value);
    if (upsert.Step() != SQLITE_DONE) {
        Fail("cannot set " + std::string(key));
    }
}

bool Preferences::HasKey(std::string_view key) {
    Statement select(_db, "SELECT 1 FROM preferences WHERE key = ?1");
    select.Bind(1, key);
    return select.Step() == SQLITE_ROW;
}

void Preferences::DeleteKey(std::string_view key) {
    Begin();
    Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
    remove.Bind(1, key);
    if (remove.Step() != SQLITE_DONE) {
        Fail("cannot delete " + std::string(key));
    }
}

void Preferences::DeleteAll() {
    Begin();
    Execute("DELETE FROM preferences");
}

bool Preferences::Save() {
    if (!_pending) {
        return true;
    }
    if (Execute("COMMIT")) {
        _pending = false;
        return true;
    }
    // A busy database refuses the commit; the transaction stays open, so the next save retries
    // it instead of throwing the changes away.
    _pending = sqlite3_get_autocommit(_db) == 0;
    return false;
}

} // namespace platform
