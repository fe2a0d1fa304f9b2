// The disk cache's files: whole or not there, whatever other games and kills do around them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "support/TempCache.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

// At 3 MiB an entry takes long enough to write for reads and the kill to fall in the middle. The
// bytes step by 7 and wrap at 256, so seed 1 gives 1, 8, 15 and seed 2 gives 2, 9, 16. The two
// versions differ at every position, and a mixture would equal neither.
std::vector<unsigned char> pattern(unsigned char seed) {
    std::vector<unsigned char> bytes(3 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return bytes;
}

// A game that keeps writing its own version of one entry until it is done or killed.
pid_t writer(std::uint64_t key, unsigned char seed, int times) {
    const pid_t child = fork();
    if (child == 0) {
        const std::vector<unsigned char> mine = pattern(seed);
        // A negative count never ends the loop; such a writer stops only when it is killed.
        for (int i = 0; times < 0 || i < times; ++i) DiskCache::write("shared", key, mine);
        // The child must not return into the test, where it would run the checks and the clean-up
        // of the parent's folder a second time.
        _exit(0);
    }
    return child;
}

TEST(DiskCache, games_writing_one_entry_and_a_kill_leave_it_whole_for_every_reader) {
    // Made before the forks, so both children inherit the same cache folder.
    TempCache cache;
    const std::vector<unsigned char> a = pattern(1), b = pattern(2);
    const pid_t steady = writer(1, 1, 40), killed = writer(2, 2, -1);
    ASSERT_GT(steady, 0);
    ASSERT_GT(killed, 0);
    // Started after the forks, so it counts the warnings of the reading process alone.
    Log::Capture log;
    int whole = 0;
    std::vector<unsigned char> got;
    for (int i = 0; i < 200; ++i) {
        // Half of the rounds read against both writers. The wait after the kill makes sure the
        // process is gone before the other half begins.
        if (i == 100) {
            kill(killed, SIGKILL);
            waitpid(killed, nullptr, 0);
        }
        // Either game's version, whole; the other's key reads as out of date.
        for (std::uint64_t key : {1u, 2u})
            if (DiskCache::read("shared", key, "Entry", got)) {
                EXPECT_EQ(got, key == 1 ? a : b);
                ++whole;
            }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    int status = 0;
    // Once the steady writer has finished, no write is under way when the folder is listed below.
    waitpid(steady, &status, 0);
    EXPECT_EQ(log.count(Log::Level::Warning), 0) << "never a damaged file";
    // Without this, a run in which every read missed would pass.
    EXPECT_GT(whole, 0);

    // The next write clears away what the killed game left half written.
    DiskCache::write("shared", 1, a);
    for (const fs::directory_entry& e : fs::directory_iterator(cache.path()))
        EXPECT_EQ(e.path().filename().string(), fs::path(cache.file("shared")).filename().string());
    ASSERT_TRUE(DiskCache::read("shared", 1, "Entry", got));
    EXPECT_EQ(got, a);
}

TEST(DiskCache, off_without_a_folder_and_names_stay_apart_in_file_names) {
    // An empty folder name switches the cache off: the write leaves nothing to be read back. The
    // TempCache below then provides a folder again.
    DiskCache::setDir({});
    DiskCache::write("nowhere", 1, {1, 2, 3});
    std::vector<unsigned char> got;
    EXPECT_FALSE(DiskCache::read("nowhere", 1, "Entry", got));

    TempCache cache;
    // The first two names differ only in a space and an underscore, so simply replacing one by the
    // other would give them one file. Their different bytes would show it.
    DiskCache::write("5_Mountain Castle", 1, {1});
    DiskCache::write("5_Mountain_Castle", 1, {2});
    DiskCache::write("../escape", 1, {3});
    for (const char* name : {"5_Mountain Castle", "5_Mountain_Castle", "../escape"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::path(cache.file(name)).parent_path(), cache.path()) << "inside the folder";
        ASSERT_TRUE(DiskCache::read(name, 1, "Entry", got));
    }
    ASSERT_TRUE(DiskCache::read("5_Mountain Castle", 1, "Entry", got));
    EXPECT_EQ(got, std::vector<unsigned char>{1});
    ASSERT_TRUE(DiskCache::read("5_Mountain_Castle", 1, "Entry", got));
    EXPECT_EQ(got, std::vector<unsigned char>{2});
}

}  // namespace
}  // namespace stin::test
