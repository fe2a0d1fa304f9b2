#pragma once
// The progress store: everything the game remembers between runs, as typed values under case-sensitive
// keys, kept in an SQLite database. Reads come from memory. Writes are visible at once and reach the
// file together when the frame ends (one transaction), or at a flush (scene load, pause, focus loss,
// exit), so a frame waits on the disk at most once and a killed process keeps every ended frame.
// Game code uses it through Prefs.h.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/System.h"
#include "platform/store/StoreValue.h"

namespace stin {

class StoreDatabase;

class ProgressStore : public System {
public:
    // Opens the database at `path`, creating its folder. An empty path keeps progress in memory only.
    // A file that is not a readable store is moved aside to PATH.corrupt-<UTC time> and an empty store
    // starts. A store in a folder (or a file) we cannot write is read, and its values are played with
    // in memory; where nothing can be read or made the store starts empty in memory. Each case logs
    // one error line. Several processes may share one file: each writes only what it changed. A
    // scratch store, thrown away after the run, does not sync the disk.
    explicit ProgressStore(std::string path = {}, bool scratch = false);
    ~ProgressStore() override;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // $XDG_DATA_HOME/stin/progress.sqlite, or ~/.local/share/stin/progress.sqlite.
    static std::string defaultPath();

    // False when progress will not be saved: memory only, or the file cannot be written now.
    bool persistent() const;
    const std::string& path() const { return m_path; }

    bool hasKey(std::string_view key) const;
    // A missing key, or one that holds another type, reads 0, 0.0 or "".
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    // Creates the key or replaces its value, whatever type it held.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    void deleteAll();
    const StoreEntries& entries() const { return m_values; }
    // Goes up with every change to the values of any store, and with each store opened: what is read
    // every frame is looked up again only once it moved.
    static std::uint64_t revision() { return s_revision; }

    // Writes everything changed since the last commit in one transaction. A failed commit keeps the
    // changes and is tried again at the next one. A frame's commit does not wait for a file that
    // another process holds; a flush and the last commit wait a few seconds.
    void commit(bool wait = false);
    void endFrame() override { commit(); }
    void flush() override;

private:
    void open();
    void runInMemory(const std::string& reason);
    void openReadOnly(const std::string& why);
    bool moveAside(std::string& target, std::error_code& error) const;
    void set(std::string_view key, StoreValue value);
    template <class T>
    const T* find(std::string_view key) const;

    std::string m_path;
    bool m_scratch;
    std::unique_ptr<StoreDatabase> m_db;  // null: memory only
    StoreEntries m_values;
    StoreChanges m_changes;
    bool m_deleteAll = false;
    bool m_failing = false;
    bool m_checkpointDue = false;
    static inline std::uint64_t s_revision = 1;
};

}  // namespace stin
