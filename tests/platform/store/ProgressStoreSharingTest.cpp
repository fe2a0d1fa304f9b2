// Processes that share one store file lose nothing: each saves what it changed, a fresh file is made
// once, a valid store is never taken for another program's, and the last commit waits its turn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RawDatabase.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/ProgressStore.h"

namespace stin {
namespace {

constexpr int kFrames = 150;

std::string key(char who, const std::string& name) { return std::string(1, who) + "." + name; }
// The key of the family that frame f writes: "a.k3" for f = 10.
std::string residueKey(char who, int f) {
    std::string k = key(who, "k");
    k += std::to_string(f % 7);
    return k;
}

// Waits at the start line, writes kFrames frames of its own keys, values counted from `base`, and
// leaves through the store's last commit. Exits 3 when the store did not open for writing.
[[noreturn]] void writeFrames(const std::string& path, char who, int base, int startLine) {
    Log::setEcho(false);
    char go = 0;
    if (read(startLine, &go, 1) < 0) _exit(4);
    int code = 0;
    {
        ProgressStore store(path);
        if (!store.persistent()) code = 3;
        for (int f = 1; f <= kFrames; ++f) {
            store.setInt(key(who, "frame"), base + f);
            store.setInt(residueKey(who, f), base + f);
            store.setString(key(who, "text"), std::string(static_cast<std::size_t>(100 + f), who));
            store.endFrame();
        }
    }
    _exit(code);
}

// Both writers start at once; the file holds every frame of both afterwards.
void playTwoWriters(const std::string& path, int base) {
    int startLine[2];
    ASSERT_EQ(pipe(startLine), 0);
    pid_t children[2];
    const char writers[2] = {'a', 'b'};
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            close(startLine[1]);
            writeFrames(path, writers[i], base, startLine[0]);
        }
    }
    close(startLine[0]);
    close(startLine[1]);
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << writers[i] << " ended with status " << status;
    }
    test::RawDatabase file(path);
    for (char who : writers) {
        SCOPED_TRACE(std::string("writer ") + who);
        auto value = [&](const std::string& k) { return file.text("SELECT value FROM prefs WHERE key = '" + k + "'"); };
        EXPECT_EQ(value(key(who, "frame")), std::to_string(base + kFrames));
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(value(residueKey(who, r)), std::to_string(base + kFrames - (kFrames - r) % 7));
        EXPECT_EQ(value(key(who, "text")), std::string(100 + kFrames, who));
    }
}

void expectNothingMovedAside(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

TEST(ProgressStoreSharing, twoProcessesMakingAFreshStoreAtOnceBothKeepEveryFrame) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        test::TempDir dir;
        playTwoWriters(dir.file("progress.sqlite"), 0);
        expectNothingMovedAside(dir.path());
        if (HasFailure()) return;
    }
}

TEST(ProgressStoreSharing, twoProcessesOnAnExistingStoreBothKeepEveryFrameAndTheRestStays) {
    test::TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    {
        ProgressStore store(path);
        store.setInt("gold", 20);
    }
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        playTwoWriters(path, round * 1000);
        expectNothingMovedAside(dir.path());
        if (HasFailure()) return;
    }
    EXPECT_EQ(ProgressStore(path).getInt("gold"), 20);
}

TEST(ProgressStoreSharing, aFlushWaitsForAnotherProcessThatHoldsTheFile) {
    test::TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    ProgressStore store(path);
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Another writer holds the file for a moment, then commits.
        test::RawDatabase db(path);
        const bool ok = db.exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('theirs', 1)").empty();
        char c = ok ? 'y' : 'n';
        if (write(held[1], &c, 1) != 1) _exit(2);
        usleep(300 * 1000);
        _exit(ok && db.exec("COMMIT").empty() ? 0 : 1);
    }
    close(held[1]);
    char c = 0;
    ASSERT_EQ(read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    Log::Capture log;
    store.setInt("gold", 30);
    store.endFrame();  // a frame does not wait: this commit fails and its writes are kept
    EXPECT_FALSE(store.persistent());
    store.flush();  // a flush (and the last commit) waits for the other writer
    EXPECT_TRUE(store.persistent());
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(held[0]);
    test::RawDatabase file(path);
    EXPECT_EQ(file.text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
              "gold=30,theirs=1");
}

}  // namespace
}  // namespace stin
