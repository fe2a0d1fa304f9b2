// A process killed at any moment keeps every frame it ended: a child writes frames in a loop and reports
// each ended frame through a pipe; the parent kills it at random moments and checks the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "RawDatabase.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"

namespace stin {
namespace {

// Frame f writes "frame" = f and one key of each family below; a family with period p and residue r
// holds the last frame f <= the stored "frame" with f % p == r.
struct Family {
    const char* prefix;
    int period;
};
constexpr Family kFamilies[] = {{"k", 50}, {"s", 7}, {"f", 3}, {"big", 2}};

std::string keyOf(const Family& family, int frame) { return family.prefix + std::to_string(frame % family.period); }
// A few kilobytes now and then, so that commits span several pages.
std::string bigText(int frame) { return std::string(static_cast<std::size_t>(100 + frame % 4000), static_cast<char>('a' + frame % 26)); }

[[noreturn]] void writeFramesForever(const std::string& path, int report) {
    Log::setEcho(false);
    ProgressStore store(path);
    if (!store.persistent()) _exit(3);
    for (int f = store.getInt("frame") + 1;; ++f) {
        store.setInt("frame", f);
        store.setInt(keyOf(kFamilies[0], f), f);
        store.setString(keyOf(kFamilies[1], f), 'v' + std::to_string(f));
        store.setFloat(keyOf(kFamilies[2], f), static_cast<float>(f));
        store.setString(keyOf(kFamilies[3], f), bigText(f));
        store.endFrame();
        if (write(report, &f, sizeof f) != sizeof f) _exit(4);
    }
}

void expectFramesUpTo(const ProgressStore& store, int frame) {
    for (const Family& family : kFamilies)
        for (int r = 0; r < family.period; ++r) {
            const int last = frame - ((frame - r) % family.period + family.period) % family.period;
            const std::string key = family.prefix + std::to_string(r);
            SCOPED_TRACE(key);
            if (last < 1) {
                EXPECT_FALSE(store.hasKey(key));
            } else if (family.prefix == std::string("k")) {
                EXPECT_EQ(store.getInt(key), last);
            } else if (family.prefix == std::string("s")) {
                EXPECT_EQ(store.getString(key), 'v' + std::to_string(last));
            } else if (family.prefix == std::string("f")) {
                EXPECT_EQ(store.getFloat(key), static_cast<float>(last));
            } else {
                EXPECT_TRUE(store.getString(key) == bigText(last));
            }
        }
}

TEST(ProgressStoreKill, every_frame_reported_as_ended_survives_SIGKILL) {
    test::TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 20000);

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeFramesForever(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Kill a writer at work: after its first ended frame, at a random moment.
        int reported = 0;
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        for (int f; read(pipeFds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);) reported = f;
        close(pipeFds[0]);

        EXPECT_EQ(test::RawDatabase(path).text("PRAGMA integrity_check"), "ok");
        Log::Capture log;
        ProgressStore store(path);
        EXPECT_EQ(log.count(Log::Level::Error), 0);
        const int stored = store.getInt("frame");
        // The frame after the last reported one may have been committed just before the kill.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
        expectFramesUpTo(store, stored);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace stin
