/*
 * Checks which links the application agrees to open and that opening one returns without waiting
 * for the external opener. The first test runs headless, where an accepted link is only logged.
 * The second turns headless off and puts a shell script named xdg-open first on the PATH, and the
 * two sides signal each other through files in a temporary directory. The headless switch is
 * static state shared by both tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "../store/ScopedEnvironment.h"
#include "../store/TempDir.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace stin {
namespace {

TEST(Application, only_plain_http_and_https_links_are_opened) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://example.org/page?x=1", true}, {"HTTP://example.org", true},  {"http://", false},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"https://a.org/ b", false},
        {"https://a.org/\n--flag", false},      {"-https://a.org", false},      {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.safe, Application::isSafeURL(c.url)) << c.url;

    Application::setHeadless(true);
    Log::Capture log;
    EXPECT_TRUE(Application::openURL("https://example.org"));
    EXPECT_TRUE(log.contains("open https://example.org")) << "headless runs log the link instead of opening it";
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    EXPECT_EQ(1, log.count(Log::Level::Error));
}

// A browser may take seconds to come up, and the opener with it; the game must not wait for it.
TEST(Application, opening_a_link_does_not_wait_for_the_opener) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const fs::path release = dir.path() / "release", seen = dir.path() / "seen";
    // A stand-in opener that waits to be released (20 s at most), then notes its argument.
    std::ofstream(dir.path() / "xdg-open") << "#!/bin/sh\n"
                                          << "for i in $(seq 400); do [ -e '" << release.string() << "' ] && break; sleep 0.05; done\n"
                                          << "printf '%s' \"$1\" > '" << seen.string() << "'\n";
    // A file created by ofstream has no execute bit, so without this the script could not be
    // started.
    fs::permissions(dir.path() / "xdg-open", fs::perms::owner_all);
    // The system directories stay on the path because the script itself needs seq and sleep.
    test::ScopedEnvironment path("PATH", dir.path().string() + ":/usr/bin:/bin");
    Application::setHeadless(false);
    const bool opened = Application::openURL("https://example.org/a?b=1&c=2");
    Application::setHeadless(true);
    EXPECT_TRUE(opened);
    // The release file does not exist yet, so a blocking openURL would return only after the
    // script's 400 × 0.05 s, with this file already written.
    EXPECT_FALSE(fs::exists(seen)) << "openURL waited for the opener to finish";
    std::ofstream(release.string()) << "go";
    for (int i = 0; i < 400 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(seen);
    std::string arg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The & must arrive intact; an unquoted shell command line would cut the link there.
    EXPECT_EQ(arg, "https://example.org/a?b=1&c=2");
}

}  // namespace
}  // namespace stin
