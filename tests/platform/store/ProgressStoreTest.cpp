/*
 * Checks typed progress values in memory, on disk and when the file cannot be used. A write shows
 * in the store at once and reaches the SQLite file when a frame ends, at a flush or when the store
 * is destroyed; a second store or a raw connection then reads it back. That is why many tests put
 * the first store in an inner scope: its end is the last commit. A log capture has to be in place
 * before the store under test opens, since trouble with the file is reported during opening. Prefs
 * calls reach the store through the world it was added to.
 */
#include "platform/store/ProgressStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "RawDatabase.h"
#include "ScopedEnvironment.h"
#include "support/EngineRig.h"
#include "TempDir.h"

namespace stin {
namespace {

namespace fs = std::filesystem;
using test::RawDatabase;
using test::ScopedEnvironment;
using test::TempDir;

// Takes the bytes as they are; a file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only, and returns the text as it was when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller opens the file.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Directory order is unspecified, so a caller must check that there is exactly one result before
// it relies on the first.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("progress.sqlite.corrupt-")) out.push_back(e.path());
    return out;
}

class ProgressStoreFile : public ::testing::Test {
protected:
    // Must stay above path, which is initialised from it. Each test gets a new fixture, and so a
    // folder of its own.
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
};

TEST(ProgressStore, missing_keys_and_keys_of_another_type_read_the_missing_results) {
    ProgressStore store;
    store.setInt("i", 5);
    store.setFloat("f", 2.5f);
    store.setString("s", "mec");
    // One row holds what all four reads give for one key. hasKey ignores the type, while the
    // getters do not convert: "f" holds 2.5, yet getInt gives 0 and not 2.
    struct Case {
        const char* key;
        bool has;
        int i;
        float f;
        const char* s;
    } cases[] = {
        {"i", true, 5, 0.0f, ""},
        {"f", true, 0, 2.5f, ""},
        {"s", true, 0, 0.0f, "mec"},
        {"missing", false, 0, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.hasKey(c.key), c.has);
        EXPECT_EQ(store.getInt(c.key), c.i);
        EXPECT_EQ(store.getFloat(c.key), c.f);
        EXPECT_EQ(store.getString(c.key), c.s);
    }
    // A write replaces the value whatever type the key held.
    store.setString("i", "text");
    // 0 and not 5: the old integer must not linger beside the new string.
    EXPECT_EQ(store.getInt("i"), 0);
    EXPECT_EQ(store.getString("i"), "text");
}

TEST(ProgressStore, keys_are_case_sensitive) {
    ProgressStore store;
    store.setInt("Gold", 1);
    store.setInt("gold", 2);
    EXPECT_EQ(store.getInt("Gold"), 1);
    EXPECT_EQ(store.getInt("gold"), 2);
    EXPECT_FALSE(store.hasKey("GOLD"));
    // Deleting a key that is absent does nothing, so both spellings are still counted below.
    store.deleteKey("GOLD");
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST(ProgressStore, a_cached_value_follows_every_change_and_another_store) {
    World world;
    auto store = std::make_unique<ProgressStore>();
    // Prefs finds the store through the world, so this comes before the first read of the cached
    // value.
    world.addSystem(store.get());
    Prefs::CachedFloat look("HorizontalFreeLook");
    EXPECT_EQ(look.get(), 0.0f);
    // Each step is a change and the value expected after it. The write to "gold" must leave 1.5
    // alone, and the string "fast" makes the float read as missing, 0, until a float is written
    // again.
    const std::pair<std::function<void()>, float> steps[] = {
        {[] { Prefs::setFloat("HorizontalFreeLook", 1.5f); }, 1.5f},
        {[] { Prefs::setInt("gold", 3); }, 1.5f},
        {[] { Prefs::setFloat("HorizontalFreeLook", 2.0f); }, 2.0f},
        {[] { Prefs::setString("HorizontalFreeLook", "fast"); }, 0.0f},
        {[] { Prefs::setFloat("HorizontalFreeLook", 3.0f); }, 3.0f},
        {[] { Prefs::deleteKey("HorizontalFreeLook"); }, 0.0f},
        {[] { Prefs::setFloat("HorizontalFreeLook", 4.0f); }, 4.0f},
        {[] { Prefs::deleteAll(); }, 0.0f},
        {[] { Prefs::setFloat("HorizontalFreeLook", 5.0f); }, 5.0f},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].first();
        EXPECT_EQ(look.get(), steps[i].second) << "step " << i;
        // Nothing was written since the line above, so this catches a cache that is right only on
        // the read that refreshes it.
        EXPECT_EQ(look.get(), steps[i].second) << "step " << i << ", read again";
    }
    // The world was given a bare pointer, so the store leaves it before the next line destroys the
    // store.
    world.removeSystem(store.get());
    store = std::make_unique<ProgressStore>();
    world.addSystem(store.get());
    // The last value read was 5 from the old store; a cache that missed the switch would still
    // give it.
    EXPECT_EQ(look.get(), 0.0f) << "a new store, empty";
    // Locals are destroyed in reverse order, the store before the world, which would otherwise be
    // left with a dangling pointer.
    world.removeSystem(store.get());
}

TEST_F(ProgressStoreFile, values_survive_closing_and_reopening) {
    // The length is given because a plain C string would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        ProgressStore store(path);
        EXPECT_TRUE(store.persistent());
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setFloat("tenth", 0.1f);
        // Below the smallest normal float, about 1.18e-38, so it also checks that subnormal values
        // come back exactly.
        store.setFloat("tiny", 1e-38f);
        // A float with no fraction must come back as a float; the getInt further down would give 3
        // if it had turned into an integer.
        store.setFloat("whole", 3.0f);
        store.setString("czech", "žluťoučký kůň");
        store.setString("nul", withNul);
        store.setString("empty", "");
        store.setInt("", 7);
        store.setInt("gone", 1);
        store.setInt("retyped", 1);
        // Commits "gone" and "retyped" first, so that the second frame has to delete and replace
        // rows already in the file, not just pending writes.
        store.endFrame();
        store.deleteKey("gone");
        store.setFloat("retyped", 2.0f);
        store.endFrame();
    }
    ProgressStore store(path);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getFloat("tenth"), 0.1f);
    EXPECT_EQ(store.getFloat("tiny"), 1e-38f);
    EXPECT_EQ(store.getFloat("whole"), 3.0f);
    EXPECT_EQ(store.getInt("whole"), 0);
    EXPECT_EQ(store.getString("czech"), "žluťoučký kůň");
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getInt(""), 7);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getFloat("retyped"), 2.0f);
    // Eleven keys were written, the empty one included, and "gone" was deleted.
    EXPECT_EQ(store.entries().size(), 10u);
}

TEST_F(ProgressStoreFile, delete_all_then_writes_in_the_same_frame_keep_only_the_new_writes) {
    {
        ProgressStore store(path);
        store.setInt("old", 1);
        store.endFrame();
        // "old" is already in the file and "older" is only pending; the delete-all has to drop
        // both. No frame ends after it, so closing the store does the commit.
        store.setInt("older", 2);
        store.deleteAll();
        store.setInt("new", 3);
        EXPECT_EQ(store.entries().size(), 1u);
    }
    ProgressStore store(path);
    EXPECT_EQ(store.entries(), (StoreEntries{{"new", 3}}));
}

// A commit after a delete-all must go back to writing only what changed, or each later frame would
// wipe the ones before it.
TEST_F(ProgressStoreFile, frames_after_a_delete_all_each_keep_their_writes) {
    {
        ProgressStore store(path);
        store.setInt("old", 1);
        store.endFrame();
        store.deleteAll();
        store.setInt("a", 1);
        store.endFrame();
        store.setInt("b", 2);
        store.endFrame();
        store.setString("c", "mec");
        store.endFrame();
        // Opened while the store is still open, so it sees what the frames committed and not what
        // closing would add.
        RawDatabase file(path);
        EXPECT_EQ(file.text("SELECT group_concat(key) FROM (SELECT key FROM prefs ORDER BY key)"), "a,b,c")
            << "each frame's commit is in the file";
    }
    ProgressStore store(path);
    EXPECT_EQ(store.entries(), (StoreEntries{{"a", 1}, {"b", 2}, {"c", std::string("mec")}}));
}

// Values another program wrote, or a table without our checks, that no 32-bit integer, float or
// string holds: one line names them, they read as missing, and the file keeps them until the game
// writes those keys.
TEST_F(ProgressStoreFile, stored_values_of_no_game_type_read_as_missing_with_one_line_and_stay_in_the_file) {
    // The integers are chosen so that a plain cut to 32 bits would give believable values:
    // 4294967396 is 2^32 + 100 and would read as 100, and -2147483649 would wrap to 2147483647. As
    // floats, 1e300 would overflow and -1e-300 would shrink to zero.
    struct Case {
        const char* name;
        const char* schema;  // "" for the table the store makes
        const char* rows;
        // A part of the one log line. Keys are expected in sorted order, not in the order of
        // insertion: "Music" comes before "xp", and the NULL key last.
        const char* says;
    } cases[] = {
        {"integers past 32 bits", "",
         "INSERT INTO prefs VALUES ('gold', 4294967396), ('level', 3000000000), ('low', -2147483649)",
         "3 stored values are not of the game's types and read as missing until written again: "
         "\"gold\" (the integer 4294967396 is outside 32 bits), \"level\" (the integer 3000000000 is outside 32 bits), "
         "\"low\" (the integer -2147483649 is outside 32 bits)"},
        {"numbers past a float", "", "INSERT INTO prefs VALUES ('xp', 1e300), ('Music', -1e-300)",
         "\"Music\" (the number -1e-300 is outside a 32-bit float's range), \"xp\" (the number 1.0000000000000001e+300"},
        {"a BLOB past the table's check", "PRAGMA ignore_check_constraints = ON",
         "INSERT INTO prefs VALUES ('zbran', X'6D6563')", "1 stored value is not of the game's types and read as missing "
         "until written again: \"zbran\" (a BLOB of 3 bytes)"},
        {"NULLs in a table without our checks",
         "DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY, value)",
         "INSERT INTO prefs VALUES ('diff', NULL), (NULL, 5)", "\"diff\" (NULL), a NULL key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so each starts by removing the file of the one before.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        {
            ProgressStore store(path);
            // Two good values that must still load beside the bad rows; closing this store also
            // makes the table the raw connection works on.
            store.setInt("kept", 2147483647);
            store.setFloat("look", 1.5f);
        }
        {
            RawDatabase raw(path);
            ASSERT_EQ(raw.exec(c.schema), "");
            // Dropping the table also dropped the two good values, so they are put back.
            if (std::string(c.schema).starts_with("DROP")) {
                ASSERT_EQ(raw.exec("INSERT INTO prefs VALUES ('kept', 2147483647), ('look', 1.5)"), "");
            }
            ASSERT_EQ(raw.exec(c.rows), "");
        }
        // quote() keeps types apart, such as 3 and '3', and turns NULL into text. Without it a
        // NULL would make the whole joined row NULL, and group_concat would skip it.
        const char* everything = "SELECT group_concat(quote(key) || '=' || quote(value)) FROM (SELECT * FROM prefs ORDER BY key)";
        const std::string before = RawDatabase(path).text(everything);
        {
            Log::Capture log;
            ProgressStore store(path);
            // An ASSERT, because the checks below index the first line.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.count(Log::Level::Error), 1);
            EXPECT_TRUE(log.lines()[0].text.starts_with(path + ": ")) << log.lines()[0].text;
            EXPECT_TRUE(log.contains(c.says)) << log.lines()[0].text;
            EXPECT_EQ(store.entries(), (StoreEntries{{"kept", 2147483647}, {"look", 1.5f}})) << "nothing changed into another value";
            EXPECT_FALSE(store.hasKey("gold"));
            EXPECT_EQ(store.getInt("gold"), 0);
            // A single changed key, so the commit at closing has a reason to write, yet must touch
            // no other row.
            store.setInt("kept", 3);
        }
        RawDatabase raw(path);
        // Expects the earlier dump with one edit: 'kept'=2147483647 becomes 'kept'=3, and the rest
        // matches character for character.
        EXPECT_EQ(raw.text(everything), replaced(before, "'kept'=2147483647", "'kept'=3"))
            << "the unread values stay as they were";
    }
}

TEST_F(ProgressStoreFile, writes_reach_the_file_when_the_frame_ends_or_at_a_flush) {
    test::EngineRig rig(1.0 / 60, EngineOptions{true, path});
    RawDatabase file(path);
    auto onDisk = [&](const char* key) { return file.text(std::string("SELECT value FROM prefs WHERE key = '") + key + "'"); };

    Prefs::setInt("gold", 25);
    EXPECT_EQ(Prefs::getInt("gold"), 25);
    // Between the write and the end of the frame the game already reads 25 while the file has no
    // row.
    EXPECT_EQ(onDisk("gold"), "<none>");
    rig.frame();
    EXPECT_EQ(onDisk("gold"), "25");

    Prefs::setString("zbran", "sekera");
    // No frame ends here, so the flush alone has to commit.
    rig.world.flushSystems();
    EXPECT_EQ(onDisk("zbran"), "sekera");
    // The text "25" would look the same for an integer and a string, so the stored type is checked
    // separately.
    EXPECT_EQ(file.text("SELECT typeof(value) FROM prefs WHERE key = 'gold'"), "integer");
}

TEST_F(ProgressStoreFile, a_failed_commit_keeps_the_writes_and_saves_them_once_the_file_is_free) {
    ProgressStore store(path);
    RawDatabase other(path);
    // Takes the write lock without changing anything, so the store's commits fail until the COMMIT
    // below releases it.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), "");
    Log::Capture log;
    store.setInt("xp", 5);
    store.endFrame();
    EXPECT_FALSE(store.persistent());
    store.setInt("gold", 30);
    store.endFrame();
    // Two frames failed but only the first logged an error, so a long wait does not fill the log.
    EXPECT_EQ(log.count(Log::Level::Error), 1);
    ASSERT_EQ(other.exec("COMMIT"), "");
    // Nothing new was written in this frame; it must still save "xp" and "gold", kept from the two
    // failed ones.
    store.endFrame();
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(other.text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
              "gold=30,xp=5");
}

TEST_F(ProgressStoreFile, the_folder_is_created_when_missing) {
    // Two folder levels are missing, so making just the last one would not be enough.
    const std::string nested = dir.file("a/b/progress.sqlite");
    {
        ProgressStore store(nested);
        EXPECT_TRUE(store.persistent());
        store.setInt("level", 2);
    }
    EXPECT_EQ(ProgressStore(nested).getInt("level"), 2);
}

// Each bad file: moved aside unchanged with one error line, and an empty store that saves.
TEST_F(ProgressStoreFile, a_file_that_is_not_a_readable_store_is_moved_aside_and_an_empty_store_starts) {
    // The 400 strings take over 80,000 bytes and the cut leaves 12,288: the start of the file
    // still looks like a database while most of its content is gone. The store closes first so
    // that the data is in the main file when it is cut.
    auto makeTruncated = [&] {
        {
            ProgressStore store(path);
            for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'x'));
        }
        fs::resize_file(path, 3 * 4096);
    };
    // The first two cases are damaged files, the last two sound databases with the wrong tables.
    // The last even has a table named prefs, so the name alone must not be enough to accept a
    // file.
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [&] { writeFile(path, std::string(5000, '\x5a') + "not a database"); }},
        {"truncated", makeTruncated},
        {"another program's database", [&] { RawDatabase(path).exec("CREATE TABLE scores (name TEXT, points INT)"); }},
        {"another layout of our table",
         [&] { RawDatabase(path).exec("CREATE TABLE prefs (k TEXT, v INT); PRAGMA user_version = 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        c.make();
        // Read before any store opens the file, to compare with the moved copy byte for byte.
        const std::string original = readFile(path);
        {
            Log::Capture log;
            ProgressStore store(path);
            EXPECT_EQ(log.count(Log::Level::Error), 1);
            EXPECT_EQ(log.lines().size(), 1u);
            // The message is built only on failure, and at() then throws on an empty log where [0]
            // would be undefined.
            EXPECT_TRUE(log.contains(path)) << log.lines().at(0).text;
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.entries().empty());
            store.setInt("level", 4);
        }
        std::vector<fs::path> aside = movedAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
        EXPECT_TRUE(readFile(aside[0]) == original) << "the moved file differs from the original";
        // progress.sqlite.corrupt-YYYYMMDDTHHMMSSZ
        const std::string stamp = aside[0].filename().string().substr(std::string("progress.sqlite.corrupt-").size());
        // Eight digits of date, a T, six digits of time and a Z make 16 characters, which puts the
        // T at index 8.
        EXPECT_EQ(stamp.size(), 16u);
        EXPECT_EQ(stamp[8], 'T');
        EXPECT_EQ(stamp.back(), 'Z');
        Log::Capture log;
        // The replacement must open as an ordinary store: the value saved at closing is there and
        // nothing is logged.
        EXPECT_EQ(ProgressStore(path).getInt("level"), 4);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ProgressStoreFile, a_folder_that_cannot_be_written_leaves_the_game_on_a_store_in_memory) {
    // Under a regular file no folder can be made, whoever runs the test.
    writeFile(dir.path() / "file", "x");
    const std::string blocked = dir.file("file/stin/progress.sqlite");
    Log::Capture log;
    ProgressStore store(blocked);
    EXPECT_EQ(log.count(Log::Level::Error), 1);
    EXPECT_TRUE(log.contains("progress will not be saved"));
    EXPECT_FALSE(store.persistent());
    store.setInt("gold", 40);
    store.endFrame();
    store.flush();
    EXPECT_EQ(store.getInt("gold"), 40);
    // Still the one line from opening: the frame and the flush add no complaint, and the value
    // stays readable.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Opens the store at path as a user who cannot write its folder (nobody, when the tests run as root)
// and plays a little; the exit code says what went wrong, 0 for nothing.
int playWithoutWriteAccess(const std::string& path, int gold) {
    // A child, because a process that gave up root could not take it back for the remaining tests.
    const pid_t child = fork();
    if (child == 0) {
        Log::setEcho(false);
        // The group goes first: after setuid the process no longer has the right to change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Log::Capture log;
        ProgressStore store(path);
        if (store.getInt("gold") != gold || store.getString("zbran") != "sekera") _exit(11);
        if (store.persistent()) _exit(12);
        if (log.count(Log::Level::Error) != 1 || !log.contains("progress will not be saved")) _exit(13);
        store.setInt("gold", gold + 1);
        store.endFrame();
        store.flush();
        // The new value must hold in memory, and neither the frame nor the flush may log a second
        // error.
        _exit(store.getInt("gold") == gold + 1 && log.count(Log::Level::Error) == 1 ? 0 : 14);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal gives 100 plus its number, for example 111 for signal 11, which cannot be
    // mistaken for the exit codes above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(ProgressStoreFile, a_store_in_a_folder_we_cannot_write_is_played_with_its_values_and_says_it_will_not_save) {
    struct Case {
        const char* name;
        bool killed;  // the last writer was killed, leaving its journal beside the file
    } cases[] = {{"closed cleanly", false}, {"its writer killed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        const pid_t writer = fork();
        if (writer == 0) {
            Log::setEcho(false);
            {
                ProgressStore store(path);
                store.setInt("gold", 77);
                store.setString("zbran", "sekera");
                store.endFrame();
                // Dies after the frame's commit but before the scope ends, so the store is never
                // closed and its journal files remain.
                if (c.killed) raise(SIGKILL);
            }
            // _exit runs no destructors for locals, so the inner scope is what closes the store in
            // the clean case.
            _exit(0);
        }
        // The listing below must wait until the writer is gone, or its files could still change.
        waitpid(writer, nullptr, 0);
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& e : fs::directory_iterator(dir.path())) before.emplace_back(e.path().filename(), readFile(e.path()));
        // Three are the database and two files beside it; a clean close leaves the database alone.
        ASSERT_EQ(before.size(), c.killed ? 3u : 1u) << "the journal files of a killed writer stay";
        // Readable by everyone, writable by no one but root, whom the child stops being.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Without root the child runs as the folder's owner, whose write permission the mode above
        // still grants, so it is taken away here.
        if (geteuid() != 0) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        // An EXPECT and not an ASSERT: returning here would leave the folder without write
        // permission.
        EXPECT_EQ(playWithoutWriteAccess(path, 77), 0);
        // A runner without root needs this to empty the folder for the next case.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        std::vector<std::pair<std::string, std::string>> after;
        for (const auto& e : fs::directory_iterator(dir.path())) after.emplace_back(e.path().filename(), readFile(e.path()));
        // Two listings of one folder may come in different orders, so both are sorted before
        // comparing names and contents.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_TRUE(before == after) << "the folder was changed";
    }
}

TEST(ProgressStore, an_empty_path_keeps_progress_in_memory_without_complaint) {
    Log::Capture log;
    ProgressStore store;
    store.setInt("gold", 1);
    store.endFrame();
    // Not persistent, as with a blocked folder, but here nothing is logged, since no file was
    // asked for.
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ProgressStore, the_default_path_follows_XDG_DATA_HOME_else_the_home_folder) {
    ScopedEnvironment home("HOME", "/home/hrac");
    struct Case {
        // No value stands for an unset variable, a case apart from one set to an empty string.
        // Only the absolute "/data" is used; unset, empty and relative values fall back to the
        // home folder.
        std::optional<std::string> xdg;
        const char* expected;
    } cases[] = {
        {"/data", "/data/stin/progress.sqlite"},
        {std::nullopt, "/home/hrac/.local/share/stin/progress.sqlite"},
        {"", "/home/hrac/.local/share/stin/progress.sqlite"},
        {"relative/dir", "/home/hrac/.local/share/stin/progress.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(ProgressStore::defaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace stin
