#pragma once
// Internal to the progress store: the SQLite file behind it, one table of typed values.
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace stin {

class StoreDatabase {
public:
    enum class Fault {
        None,
        NotAStore,    // garbage, damaged, or another program's database: move it aside
        ReadOnly,     // a store we may read but not write: play with its values, save nothing
        Unavailable,  // cannot be created, read or locked: run without saving
    };
    struct Opened {
        std::unique_ptr<StoreDatabase> database;  // null unless fault is None
        Fault fault = Fault::None;
        std::string reason;
    };

    // Opens or creates the database at path and reads every entry into `entries`. The check of its
    // layout and the creation of a fresh one are one transaction, so another process that opens
    // the same file at the same moment sees either nothing or a whole store. A scratch database
    // never waits for the disk to sync.
    static Opened open(const std::string& path, StoreEntries& entries, bool scratch = false);
    // Reads every entry of the store at path without writing anything, not even its journal files.
    static Fault read(const std::string& path, StoreEntries& entries, std::string& reason);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // One transaction: everything or nothing reaches the file. With `wait`, a store that another
    // process holds is waited for (a few seconds); without, it fails at once and is tried again later.
    Status write(bool deleteAllFirst, const StoreChanges& changes, bool wait);
    // Copies the journal into the database file and syncs both, so the data also survives a power loss.
    void checkpoint();

private:
    StoreDatabase() = default;
    Fault prepare(std::string& reason);
    Fault check(bool freshAllowed, std::string& reason);
    int scalar(const char* sql, std::string& value);
    // Values none of the game's types can hold are left out, with one error line naming `path`.
    Fault load(const std::string& path, StoreEntries& entries, std::string& reason);
    bool run(sqlite3_stmt* statement);

    sqlite3* m_db = nullptr;
    bool m_fresh = false;
    bool m_scratch = false;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_erase = nullptr;
    sqlite3_stmt* m_eraseAll = nullptr;
};

}  // namespace stin
