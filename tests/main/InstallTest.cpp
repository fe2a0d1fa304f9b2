#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../platform/store/TempDir.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

// The build's own install rules into a fresh prefix; the installed game then plays a demo headless with
// no flag or variable telling it where its content is.
TEST(Install, the_installed_game_finds_its_content_under_its_prefix_and_plays_a_demo) {
    TempDir prefix;
    const std::string root = prefix.path().string();
    const ProgramRun install = runProgram("'" STIN_CMAKE "' --install '" STIN_BUILD_DIR "' --prefix '" + root + "'");
    ASSERT_EQ(0, install.exitCode) << install.err;
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/stin/scenes/build.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/applications/stin.desktop"));
    const fs::path icon = prefix.path() / "share/icons/hicolor/256x256/apps/stin.png";
    std::string magic(8, '\0');
    std::ifstream(icon, std::ios::binary).read(magic.data(), 8);
    EXPECT_EQ("\x89PNG\r\n\x1a\n", magic);

    // Run from elsewhere, so the source tree's content cannot be found by a relative path.
    auto play = [&](const std::string& scenario) {
        return runProgram("cd / && env -u STIN_CONTENT XDG_CACHE_HOME='" + root + "/cache' '" + root +
                          "/bin/stin' --headless --scenario '" + scenario + "' --out '" + root + "/result.json'");
    };
    const ProgramRun demo = play(root + "/share/stin/demos/default.json");
    ASSERT_EQ(0, demo.exitCode) << demo.err;
    const nlohmann::json result = nlohmann::json::parse(std::ifstream(root + "/result.json"));
    EXPECT_GT(result["frames"].get<long>(), 60);
    for (const auto& line : result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    // A scene that only the installed content has: the source tree's folder would not know it.
    std::ofstream(prefix.path() / "share/stin/scenes/only_installed.json") << R"({"objects": []})";
    std::ofstream(prefix.path() / "only_installed.json") << R"({"scene": "only_installed", "seconds": 0.1})";
    const ProgramRun own = play(root + "/only_installed.json");
    EXPECT_EQ(0, own.exitCode) << own.err;
}

}  // namespace
}  // namespace stin::test
