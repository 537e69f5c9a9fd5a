#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"
#include "platform/services/Services.h"

#include <sqlite3.h>

namespace platform {
namespace {

// Stored in the kind column of existing files, so changing either number would make saved values
// unreadable under their key.
constexpr int IntKind = 0;
constexpr int StringKind = 1;

/// One prepared statement with its values bound as parameters, finalised on every path.
class Statement {
public:
    // A failed prepare leaves the pointer null. Step then reports SQLITE_ERROR, so callers need
    // only look at the result of Step to notice it.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _statement != nullptr; }
    void Bind(int index, std::string_view text) {
        // The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT
        // makes SQLite copy the text, so the view may die before Step.
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }
    /// A column of another statement's row, of whatever kind it holds.
    void BindColumn(int index, Statement& row, int column) {
        // Binding the value as it is keeps its storage type: an integer stays an integer instead
        // of passing through text.
        sqlite3_bind_value(_statement, index, sqlite3_column_value(row._statement, column));
    }
    void Reset() { sqlite3_reset(_statement); }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return _statement == nullptr ? SQLITE_ERROR : sqlite3_step(_statement); }
    int Int(int column) { return sqlite3_column_int(_statement, column); }
    std::string Text(int column) {
        // The text must be fetched before its size, since fetching may convert the column and
        // change the byte count. A NULL column gives an empty string.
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

/// Whether the table is ours: the three columns, the key its one primary key. Another shape would
/// refuse every read and write, or let a key hold two values.
bool OurShape(sqlite3* db) {
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('preferences')");
    int seen = 0;
    bool keyed = false;
    while (columns.Step() == SQLITE_ROW) {
        const std::string name = columns.Text(0);
        const int primary = columns.Int(1);
        ++seen;
        if (name == "key") {
            keyed = primary == 1;
        } else if ((name != "kind" && name != "value") || primary != 0) {
            return false;
        }
    }
    return seen == 3 && keyed;
}

bool HasTable(sqlite3* db) {
    Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
    return table.Step() == SQLITE_ROW;
}

bool CopyValues(sqlite3* from, sqlite3* to) {
    Statement select(from, "SELECT key, kind, value FROM preferences");
    Statement insert(to, "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    // Starts as SQLITE_ROW so that an insert which could not be prepared, and thus skips the loop,
    // returns false. Only reaching the end of the rows counts as success.
    int step = SQLITE_ROW;
    while (insert.ok() && (step = select.Step()) == SQLITE_ROW) {
        // A statement that has been stepped refuses new bindings until it is reset; on the first
        // pass this does nothing.
        insert.Reset();
        for (int column = 0; column < 3; ++column) {
            insert.BindColumn(column + 1, select, column);
        }
        if (insert.Step() != SQLITE_DONE) {
            return false;
        }
    }
    return step == SQLITE_DONE;
}

/// Where a file we cannot use is set aside: never over one set aside before.
std::optional<std::filesystem::path> AsideName(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1; n <= 100; ++n) {
        auto aside =
            std::filesystem::path(file.string() + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n)));
        // symlink_status looks at the link itself, so a link to nowhere still counts as a taken
        // name. After 100 taken names the caller gets nothing and leaves the file where it is.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            return aside;
        }
    }
    return std::nullopt;
}

} // namespace

Preferences::Preferences(const std::filesystem::path& file) {
    std::string why;
    const Refusal refusal = Open(file, why);
    if (refusal == Refusal::None) {
        return;
    }
    std::error_code error;
    if (refusal == Refusal::NotOurs &&
        std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        // Not a database we can use: keep it for whoever wants to look, and start afresh.
        const std::optional<std::filesystem::path> kept = AsideName(file);
        if (kept) {
            std::filesystem::rename(file, *kept, error);
        }
        if (kept && !error) {
            Log::Error("Preferences : " + file.string() + " was unreadable (" + why + ") and is kept as " +
                       kept->string() + "; the game starts with its defaults");
            std::string again;
            if (Open(file, again) == Refusal::None) {
                return;
            }
            why = again;
        }
    } else if (refusal == Refusal::Locked) {
        // Waited for already; another program holds it: read what it lets us, write nothing to it.
        std::string unread;
        if (CopyIntoMemory(file, unread)) {
            Log::Error("Preferences : " + file.string() + " is held by another program (" + why +
                       "); its values are read, and changes are kept in memory for this run");
            return;
        }
        why += "; " + unread;
    }
    Log::Error("Preferences : cannot use " + file.string() + " (" + why +
               "); preferences are kept in memory for this run");
    sqlite3_close_v2(_db);
    _db = nullptr;
    sqlite3_open(":memory:", &_db);
    sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr);
    _file.clear();
}

Preferences::~Preferences() {
    Save();
    sqlite3_close_v2(_db);
}

Preferences& Preferences::Current() {
    return Services::Current().preferences();
}

Preferences::Refusal Preferences::Open(const std::filesystem::path& file, std::string& why) {
    sqlite3_close_v2(_db);
    _db = nullptr;
    _file.clear();
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // What the last failure says of the file: held by another, not ours, or a place that takes
    // nothing (a full disk, a folder without rights). Closed with v2: a statement still open on
    // it is finalised after, and the connection goes then.
    const auto refuse = [this, &why](Refusal kind, std::string reason = {}) {
        const int code = _db != nullptr ? sqlite3_extended_errcode(_db) & 0xff : SQLITE_CANTOPEN;
        if (kind == Refusal::None) {
            kind = code == SQLITE_BUSY || code == SQLITE_LOCKED ? Refusal::Locked
                   : code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT
                       ? Refusal::NotOurs
                       : Refusal::Unwritable;
        }
        why = reason.empty() ? (_db != nullptr ? sqlite3_errmsg(_db) : "cannot open") : std::move(reason);
        sqlite3_close_v2(_db);
        _db = nullptr;
        return kind;
    };
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return refuse(Refusal::None);
    }
    sqlite3_busy_timeout(_db, 1000);
    // Reading the header tells a file that is no database at all.
    if (sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return refuse(Refusal::None);
    }
    {
        Statement check(_db, "PRAGMA quick_check");
        const int step = check.Step();
        if (step == SQLITE_ROW && check.Text(0) != "ok") {
            return refuse(Refusal::NotOurs, "damaged");
        }
        if (step != SQLITE_ROW) {
            return refuse(Refusal::None);
        }
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        // Readable but not writable: its values are read once, and changes live for this run only.
        if (HasTable(_db) && !OurShape(_db)) {
            return refuse(Refusal::NotOurs, "its table has another shape");
        }
        sqlite3_close_v2(_db);
        _db = nullptr;
        if (!CopyIntoMemory(file, why)) {
            return Refusal::Unwritable;
        }
        Log::Error("Preferences : " + file.string() + " is read-only; its values are read, and changes are " +
                   "kept in memory for this run");
        return Refusal::None;
    }
    if (sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return refuse(Refusal::None);
    }
    if (!OurShape(_db)) {
        return refuse(Refusal::NotOurs, "its table has another shape");
    }
    // Another program in the middle of a write lets us read but would refuse every change.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return refuse(Refusal::None);
    }
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _file = file;
    return Refusal::None;
}

bool Preferences::CopyIntoMemory(const std::filesystem::path& file, std::string& why) {
    sqlite3* from = nullptr;
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open_v2(file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_busy_timeout(from, 1000);
        copied = sqlite3_open(":memory:", &memory) == SQLITE_OK &&
                 sqlite3_exec(memory, Schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // A file without the table has nothing to read: the run starts from the defaults.
    if (copied && HasTable(from)) {
        copied = OurShape(from) && CopyValues(from, memory);
    }
    if (!copied) {
        why = from != nullptr ? sqlite3_errmsg(from) : "cannot open";
        sqlite3_close_v2(memory);
        sqlite3_close_v2(from);
        return false;
    }
    sqlite3_close_v2(from);
    sqlite3_close_v2(_db);
    _db = memory;
    _file.clear();
    return true;
}

// The message is that of the connection's latest error, so call this before any other use of the
// connection.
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

// Every write calls this first, and only the first since a commit opens the transaction. If BEGIN
// fails, _pending stays false, the write commits on its own, and the next write tries again.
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
    Changed();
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
    Changed();
}

// Ignores the kind, so it can be true for a key on which GetInt still returns its fallback.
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
    Changed();
}

void Preferences::DeleteAll() {
    Begin();
    Execute("DELETE FROM preferences");
    Changed();
}

void Preferences::Changed() {
    CommitIfDue(Clock::now());
}

void Preferences::CommitIfDue(Clock::time_point now) {
    if (_pending && now - _lastCommit >= CommitInterval) {
        Save();
    }
}

bool Preferences::Save() {
    if (!_pending) {
        return true;
    }
    _lastCommit = Clock::now();
    if (Execute("COMMIT")) {
        _pending = false;
        return true;
    }
    // A busy database refuses the commit; the transaction stays open, so the next save retries
    // it (a second later, not every frame) instead of throwing the changes away.
    _pending = sqlite3_get_autocommit(_db) == 0;
    return false;
}

} // namespace platform
