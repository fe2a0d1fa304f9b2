/*
 * Keeps the values in memory and mirrors changes to a database when one could be opened. Opening
 * ends in one of three states: a database, values read once from a file that cannot be written, or
 * an empty memory store; in the last two m_db stays null, so changes are not queued and commits do
 * nothing. With a database, each change goes into both the values and a queue, and a commit
 * empties the queue only after the whole transaction succeeded.
 */
#include "platform/store/ProgressStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/UserFolders.h"
#include "platform/store/StoreDatabase.h"

namespace stin {

namespace fs = std::filesystem;

namespace {

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

ProgressStore::ProgressStore(std::string path, bool scratch) : m_path(std::move(path)), m_scratch(scratch) {
    if (!m_path.empty()) open();
    ++s_revision;
}

// The last commit waits for a store that another process holds, as a flush does.
ProgressStore::~ProgressStore() { commit(true); }

std::string ProgressStore::defaultPath() {
    return (fs::path(UserFolders::of("XDG_DATA_HOME", ".local/share")) / "progress.sqlite").string();
}

void ProgressStore::open() {
    std::error_code error;
    const fs::path parent = fs::path(m_path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    if (error) return runInMemory("cannot create its folder: " + error.message());
    // SQLite writes its journal beside the file, so a folder we cannot write makes the store read-only.
    const std::string folder = parent.empty() ? "." : parent.string();
    // The file itself is tested only if it exists; a missing one in a writable folder goes on to
    // be created.
    if (access(folder.c_str(), W_OK | X_OK) != 0 || (access(m_path.c_str(), F_OK) == 0 && access(m_path.c_str(), W_OK) != 0))
        return openReadOnly("the file or its folder cannot be written");
    // Taken before the open, so that a file found bad can later be compared with what then stands
    // at the path.
    struct stat examined {};
    const bool existed = stat(m_path.c_str(), &examined) == 0;
    StoreDatabase::Opened opened = StoreDatabase::open(m_path, m_values, m_scratch);
    if (opened.fault == StoreDatabase::Fault::NotAStore) {
        // Only the file that was found bad goes aside, not one another process has put in its place.
        struct stat now {};
        // Device and inode together identify a file. If they differ, or the path is gone, the file
        // examined is no longer there to move, so the path is simply opened again.
        if (existed && (stat(m_path.c_str(), &now) != 0 || now.st_ino != examined.st_ino || now.st_dev != examined.st_dev)) {
            opened = StoreDatabase::open(m_path, m_values, m_scratch);
        } else {
            std::string aside;
            if (!moveAside(aside, error))
                return runInMemory(opened.reason + ", and it cannot be moved aside: " + error.message());
            Log::error(m_path + ": not a readable progress store (" + opened.reason + "); moved aside to " + aside +
                       ", starting with an empty store");
            opened = StoreDatabase::open(m_path, m_values, m_scratch);
        }
    }
    if (opened.fault == StoreDatabase::Fault::ReadOnly) return openReadOnly(opened.reason);
    // A second NotAStore, from either retry above, also ends here: a file is moved aside at most
    // once per open.
    if (opened.fault != StoreDatabase::Fault::None) return runInMemory(opened.reason);
    m_db = std::move(opened.database);
}

void ProgressStore::openReadOnly(const std::string& why) {
    std::string reason;
    m_values.clear();
    // A missing file is no failure here: the store then starts empty.
    if (access(m_path.c_str(), F_OK) == 0)
        if (StoreDatabase::read(m_path, m_values, reason) != StoreDatabase::Fault::None)
            return runInMemory(why + ", and it cannot be read: " + reason);
    Log::error(m_path + ": " + why + "; playing with the progress it holds, but progress will not be saved");
}

void ProgressStore::runInMemory(const std::string& reason) {
    m_values.clear();
    Log::error(m_path + ": cannot use the progress store (" + reason + "); progress will not be saved");
}

bool ProgressStore::moveAside(std::string& target, std::error_code& error) const {
    const std::string stem = m_path + ".corrupt-" + utcStamp();
    target = stem;
    // A name already taken, as by two moves within one second, gets -2, then -3 and so on. An
    // error from exists ends the loop, and the rename below then decides the outcome.
    for (int n = 2; fs::exists(target, error); ++n) target = stem + "-" + std::to_string(n);
    fs::rename(m_path, target, error);
    if (error) return false;
    // A journal left beside the bad file belongs to it, not to the new store that takes its name.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(m_path + suffix, ignored)) fs::rename(m_path + suffix, target + suffix, ignored);
        // Does nothing after a successful rename; if the rename failed, the journal is deleted
        // rather than left for the new store.
        fs::remove(m_path + suffix, ignored);
    }
    std::error_code ignored;
    // This file only holds SQLite's index into the journal, so there is nothing in it to keep.
    fs::remove(m_path + "-shm", ignored);
    return true;
}

bool ProgressStore::persistent() const { return m_db && !m_failing; }

// Null for a missing key and for a value of another type, since get_if does not convert: after
// setInt("gold", 5), getFloat("gold") reads 0.0. The pointer is into m_values, so it must be used
// before the key is changed or erased.
template <class T>
const T* ProgressStore::find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool ProgressStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int ProgressStore::getInt(std::string_view key) const {
    const int* v = find<int>(key);
    return v ? *v : 0;
}

float ProgressStore::getFloat(std::string_view key) const {
    const float* v = find<float>(key);
    return v ? *v : 0.0f;
}

std::string ProgressStore::getString(std::string_view key) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string();
}

void ProgressStore::set(std::string_view key, StoreValue value) {
    ++s_revision;
    // One entry per key: setting a key to 1, 2 and 3 in a frame writes a single row with 3. The
    // value is copied here because the next line moves it away.
    if (m_db) m_changes.insert_or_assign(std::string(key), value);
    m_values.insert_or_assign(std::string(key), std::move(value));
}

void ProgressStore::setInt(std::string_view key, int value) { set(key, value); }
void ProgressStore::setFloat(std::string_view key, float value) { set(key, value); }
void ProgressStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void ProgressStore::deleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    ++s_revision;
    m_values.erase(it);
    // An empty optional tells the database to delete the row, and replaces any write of this key
    // still queued.
    if (m_db) m_changes.insert_or_assign(std::string(key), std::nullopt);
}

void ProgressStore::deleteAll() {
    ++s_revision;
    m_values.clear();
    // Queued changes are dropped because the table is emptied before the queue is applied. Changes
    // made after this call are queued anew and survive: deleteAll, then setInt("gold", 5), leaves
    // just gold in the file.
    m_changes.clear();
    m_deleteAll = m_db != nullptr;
}

void ProgressStore::commit(bool wait) {
    if (!m_db || (m_changes.empty() && !m_deleteAll)) return;
    if (Status s = m_db->write(m_deleteAll, m_changes, wait); !s) {
        // Logged on the first failure of a run only, not each frame. The queue and m_deleteAll
        // stay as they are, so the next commit sends the whole batch again together with newer
        // changes.
        if (!m_failing) Log::error(m_path + ": cannot save progress (" + s.message + "); trying again each frame");
        m_failing = true;
        return;
    }
    if (m_failing) Log::info(m_path + ": progress is saved again");
    m_failing = false;
    m_changes.clear();
    m_deleteAll = false;
    m_checkpointDue = true;
}

void ProgressStore::flush() {
    commit(true);
    // After a failed commit the checkpoint stays due and is left to a later flush.
    if (m_db && m_checkpointDue && !m_failing) {
        m_db->checkpoint();
        m_checkpointDue = false;
    }
}

}  // namespace stin
