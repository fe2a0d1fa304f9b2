#pragma once
// SQLite used directly, to look at a store's file independently of the code under test.
#include <sqlite3.h>

#include <string>

namespace stin::test {

class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            m_error = sqlite3_errmsg(m_db);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs SQL; the error message, or "" when it worked.
    std::string exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return "";
        std::string out = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        return out;
    }
    // The first column of the first row as text; "<none>" without a row, "<error: ...>" on a fault.
    std::string text(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<none>";
        int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out = t ? reinterpret_cast<const char*>(t) : "NULL";
        } else if (rc != SQLITE_DONE) {
            out = std::string("<error: ") + sqlite3_errmsg(m_db) + ">";
        }
        sqlite3_finalize(s);
        return out;
    }
    const std::string& openError() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    std::string m_error;
};

}  // namespace stin::test
