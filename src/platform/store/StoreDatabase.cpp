#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Quote.h"

namespace stin {

namespace {

using Fault = StoreDatabase::Fault;

constexpr int kSchemaVersion = 1;
// The value column has no declared type, so each value keeps its storage class, and that is its type.
// The check is spelt with OR: an IN list builds a temporary index for every row written.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL"
    " CHECK (typeof(value) = 'integer' OR typeof(value) = 'real' OR typeof(value) = 'text')) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
// How long opening the store, a flush and the exit wait for another process that holds the file.
constexpr int kWaitMs = 5000;

Fault faultOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Fault::NotAStore : Fault::Unavailable;
}

// SQLite's own notices (such as a journal recovered after a crash) go to our log; its errors reach us
// as result codes and are reported by the caller with the file's name.
void logFromSqlite(void*, int code, const char* message) {
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTICE || primary == SQLITE_WARNING) Log::info(std::string("sqlite: ") + message);
}

void routeSqliteLog() {
    static const bool routed = [] {
        sqlite3_config(SQLITE_CONFIG_LOG, logFromSqlite, nullptr);
        return true;
    }();
    (void)routed;
}

// Why a stored value is none of the game's types, or "" when it is one. Another program may have
// written it, or a table without our check: it is left in the file and read as missing, never
// changed into something else (a 64-bit 4294967396 read as 100).
std::string valueFault(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, column);
            return v < INT32_MIN || v > INT32_MAX ? "the integer " + std::to_string(v) + " is outside 32 bits" : "";
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s, column);
            const float f = static_cast<float>(d);
            if (!std::isfinite(d) || (std::isfinite(f) && (f != 0.0f || d == 0.0))) return "";
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", d);
            return std::string("the number ") + text + " is outside a 32-bit float's range";
        }
        case SQLITE_TEXT: return "";
        case SQLITE_BLOB: return "a BLOB of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
        default: return "NULL";
    }
}

// One line for all of them, naming the first few.
void reportUnread(const std::string& path, const std::vector<std::string>& unread) {
    constexpr std::size_t kNamed = 5;
    std::string line = path + ": " + std::to_string(unread.size()) +
                       (unread.size() == 1 ? " stored value is" : " stored values are") +
                       " not of the game's types and read as missing until written again: ";
    for (std::size_t i = 0; i < unread.size() && i < kNamed; ++i) line += (i ? ", " : "") + unread[i];
    if (unread.size() > kNamed) line += ", and " + std::to_string(unread.size() - kNamed) + " more";
    Log::error(line);
}

}  // namespace

StoreDatabase::Opened StoreDatabase::open(const std::string& path, StoreEntries& entries, bool scratch) {
    routeSqliteLog();
    Opened out;
    std::unique_ptr<StoreDatabase> db(new StoreDatabase);
    db->m_scratch = scratch;
    // The store lives on the game thread only, so SQLite's own locks would be pure cost.
    const int rc = sqlite3_open_v2(path.c_str(), &db->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        out.fault = Fault::Unavailable;
        out.reason = db->m_db ? sqlite3_errmsg(db->m_db) : sqlite3_errstr(rc);
        return out;
    }
    if (sqlite3_db_readonly(db->m_db, "main") == 1) {
        out.fault = Fault::ReadOnly;
        out.reason = "the file is read-only";
        return out;
    }
    out.fault = db->prepare(out.reason);
    if (out.fault == Fault::None) out.fault = db->load(path, entries, out.reason);
    if (out.fault != Fault::None) return out;
    // From here on a frame's commit waits for no one: a busy file makes it try again next frame.
    sqlite3_busy_timeout(db->m_db, 0);
    out.database = std::move(db);
    return out;
}

StoreDatabase::Fault StoreDatabase::read(const std::string& path, StoreEntries& entries, std::string& reason) {
    routeSqliteLog();
    // As a URI: read-only, and where the folder cannot hold the journal's shared-memory file, immutable.
    // Immutable ignores a journal, so it is only tried when there is none to ignore.
    std::string uri = "file:";
    for (unsigned char c : path) {
        static const char* kHex = "0123456789ABCDEF";
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') uri += static_cast<char>(c);
        else uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    std::error_code ignored;
    const bool journal = std::filesystem::file_size(path + "-wal", ignored) > 0 && !ignored;
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        std::unique_ptr<StoreDatabase> db(new StoreDatabase);
        int rc = sqlite3_open_v2((uri + query).c_str(), &db->m_db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string version;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db->m_db, kWaitMs);
            rc = sqlite3_exec(db->m_db, "BEGIN", nullptr, nullptr, nullptr);
        }
        // The first read is where a journal that cannot be opened shows.
        if (rc == SQLITE_OK) rc = db->scalar("PRAGMA user_version", version);
        if (rc != SQLITE_OK) {
            reason = db->m_db ? sqlite3_errmsg(db->m_db) : sqlite3_errstr(rc);
            const int primary = rc & 0xff;
            if ((primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) && !journal) continue;
            return faultOf(rc);
        }
        Fault fault = db->check(true, reason);
        if (fault == Fault::None && !db->m_fresh) fault = db->load(path, entries, reason);
        return fault;
    }
    return Fault::Unavailable;
}

StoreDatabase::~StoreDatabase() {
    for (sqlite3_stmt* s : {m_begin, m_commit, m_rollback, m_put, m_erase, m_eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(m_db);
}

int StoreDatabase::scalar(const char* sql, std::string& value) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

// Inside a transaction, so what it sees cannot change under it: the file is a store of ours (or, when
// `fresh` may be, empty), whole and readable.
StoreDatabase::Fault StoreDatabase::check(bool freshAllowed, std::string& reason) {
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(m_db);
        return faultOf(rc);
    };
    std::string version, objects;
    if (int rc = scalar("PRAGMA user_version", version); rc != SQLITE_OK) return failed(rc);
    if (int rc = scalar("SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK) return failed(rc);
    m_fresh = version == "0" && objects == "0";
    if (m_fresh && freshAllowed) return Fault::None;
    if (version != std::to_string(kSchemaVersion)) {
        reason = version == "0" ? (m_fresh ? "not a progress store: it is empty" : "not a progress store: it holds other tables")
                                : "not a progress store: schema version " + version;
        return Fault::NotAStore;
    }
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &s, nullptr);
    sqlite3_finalize(s);
    if ((rc & 0xff) == SQLITE_ERROR) {
        reason = std::string("not a progress store: ") + sqlite3_errmsg(m_db);
        return Fault::NotAStore;
    }
    if (rc != SQLITE_OK) return failed(rc);
    // A value written past the table's check is one value read as missing (load says which), not a
    // damaged store that would go aside with all the rest.
    std::string result;
    sqlite3_exec(m_db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    const int qc = scalar("PRAGMA quick_check", result);
    sqlite3_exec(m_db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    if (qc != SQLITE_OK) return failed(qc);
    if (result != "ok") {
        reason = "damaged: " + result;
        return Fault::NotAStore;
    }
    return Fault::None;
}

StoreDatabase::Fault StoreDatabase::prepare(std::string& reason) {
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(m_db);
        return faultOf(rc);
    };
    // While the store is opened, another process holding it is waited for rather than taken for a fault.
    sqlite3_busy_timeout(m_db, kWaitMs);
    // A scratch store skips the syncs from its creation on.
    if (m_scratch)
        if (int rc = sqlite3_exec(m_db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    // Look before changing anything: another program's database is moved aside untouched. Looking and
    // creating are one transaction, which another process opening the same file waits for.
    if (int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    Fault fault = check(true, reason);
    if (fault == Fault::None && m_fresh)
        if (int rc = sqlite3_exec(m_db, kCreateSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) fault = failed(rc);
    if (fault == Fault::None)
        if (int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) fault = failed(rc);
    if (fault != Fault::None) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return fault;
    }
    // Switching the journal to WAL needs the file to itself, and SQLite does not wait for that itself.
    std::string mode;
    int rc = scalar("PRAGMA journal_mode = WAL", mode);
    for (int waited = 0; (rc & 0xff) == SQLITE_BUSY && waited < kWaitMs; waited += 10) {
        sqlite3_sleep(10);
        rc = scalar("PRAGMA journal_mode = WAL", mode);
    }
    if (rc != SQLITE_OK) return failed(rc);
    // With the journal in WAL mode a commit is in the journal file once COMMIT returns, so a killed
    // process loses nothing; the sync that guards against power loss waits for checkpoints.
    if (rc = sqlite3_exec(m_db, m_scratch ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return failed(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_put, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&m_erase, "DELETE FROM prefs WHERE key = ?1"},
        {&m_eraseAll, "DELETE FROM prefs"},
    };
    for (auto [statement, sql] : statements)
        if (rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr); rc != SQLITE_OK)
            return failed(rc);
    return Fault::None;
}

StoreDatabase::Fault StoreDatabase::load(const std::string& path, StoreEntries& entries, std::string& reason) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &s, nullptr);
    StoreEntries loaded;
    std::vector<std::string> unread;
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!keyText) {
            unread.push_back("a NULL key");
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        std::string fault = valueFault(s, 1);
        if (!fault.empty()) {
            unread.push_back(quote(key) + " (" + fault + ")");
            continue;
        }
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: loaded.emplace(std::move(key), sqlite3_column_int(s, 1)); break;
            case SQLITE_FLOAT: loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 1))); break;
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                loaded.emplace(std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))));
                break;
            }
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(m_db);
        return faultOf(rc);
    }
    if (!unread.empty()) reportUnread(path, unread);
    entries.swap(loaded);
    return Fault::None;
}

bool StoreDatabase::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

Status StoreDatabase::write(bool deleteAllFirst, const StoreChanges& changes, bool wait) {
    // The wait covers BEGIN IMMEDIATE, the one step that needs another writer to be done.
    sqlite3_busy_timeout(m_db, wait ? kWaitMs : 0);
    const bool begun = run(m_begin);
    sqlite3_busy_timeout(m_db, 0);
    if (!begun) return Status::fail(sqlite3_errmsg(m_db));
    bool ok = !deleteAllFirst || run(m_eraseAll);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* s = it->second ? m_put : m_erase;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const std::optional<StoreValue>& value = it->second) {
            if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int(s, 2, *i);
            else if (const float* f = std::get_if<float>(&*value)) sqlite3_bind_double(s, 2, *f);
            else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = run(s);
    }
    if (ok) ok = run(m_commit);
    if (ok) return Status::success();
    std::string message = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) run(m_rollback);
    return Status::fail(std::move(message));
}

void StoreDatabase::checkpoint() {
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace stin
