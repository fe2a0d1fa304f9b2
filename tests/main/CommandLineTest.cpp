// The stin program as a new user meets it: mistakes on the command line are found before a window or a
// sound device opens, each with one line that starts with "stin:" and names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/TempDir.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void expectEveryLineNamesTheProgram(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("stin: ")) << line;
}

TEST(CommandLine, mistakes_are_found_before_a_window_opens_and_named) {
    TempDir dir;
    const std::string bad = dir.file("bad-scenario.json");
    std::ofstream(bad) << R"({"scene": 3})";
    std::ofstream(dir.file("lost-scenario.json")) << R"({"scene": "nowhere"})";
    struct Case {
        const char* args;  // {dir} is a fresh folder
        const char* says;
    };
    const Case cases[] = {
        {"--frames 3", "--frames"},
        {"--content /nonexistent-stin-content", "--content /nonexistent-stin-content: no such folder"},
        {"--scene nowhere", "scene \"nowhere\" is not in the build list"},
        {"--scene {dir}/nowhere.json", "{dir}/nowhere.json: no such scene file"},
        {"--scene playground --screenshot {dir}/missing/shot.png --frames 2", "the folder {dir}/missing does not exist"},
        {"--scene playground --screenshot {dir} --frames 2", "that is a folder, not a file"},
        {"--store {dir}/missing/progress.sqlite", "the folder {dir}/missing does not exist"},
        {"--headless --scenario content/demos/default.json --store {dir}/missing/progress.sqlite",
         "the folder {dir}/missing does not exist"},
        {"--headless --scenario {dir}/bad-scenario.json", "/scene: expected a scene name or path"},
        {"--headless --scenario content/demos/default.json --exit-at-end", "leave out --headless"},
        {"--scenario {dir}/bad-scenario.json", "{dir}/bad-scenario.json: /scene: expected a scene name or path"},
        {"--scenario {dir}/lost-scenario.json", "{dir}/lost-scenario.json: /scene: scene \"nowhere\" is not in the build list"},
        {"--scenario {dir}/nowhere.json", "{dir}/nowhere.json: cannot be read"},
        {"--scenario content/demos/default.json --scene playground", "leave out --scene"},
        {"--scenario content/demos/default.json --screenshot {dir}/missing/shot.png --frames 2",
         "the folder {dir}/missing does not exist"},
        {"--scenario content/demos/default.json --out {dir}/missing/result.json", "the folder {dir}/missing does not exist"},
        {"--scene playground --out {dir}/result.json", "--out and --exit-at-end need --scenario"},
        {"--exit-at-end", "--out and --exit-at-end need --scenario"},
    };
    for (const Case& c : cases) {
        const std::string args = replaced(c.args, "{dir}", dir.path().string());
        SCOPED_TRACE(args);
        // Without a display, and stopped if it plays on: a mistake that slipped through must not hang here
        // (SDL may find a fallback and open its window all the same).
        const ProgramRun r =
            runProgram("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" + std::string(STIN_BINARY) + "' " + args);
        EXPECT_EQ(2, r.exitCode) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(replaced(c.says, "{dir}", dir.path().string()))) << r.err;
        // One line: the window's own first line ("stin: info: Window: ...") never came.
        EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
        expectEveryLineNamesTheProgram(r.err);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "missing")) << "no folder is made for --store or --screenshot";
}

TEST(CommandLine, the_headless_summary_is_titled_by_its_scenario) {
    const ProgramRun r = runProgram("'" + std::string(STIN_BINARY) + "' --headless --scenario content/demos/default.json");
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_TRUE(r.out.starts_with("Scenario content/demos/default.json\n")) << r.out;
}

}  // namespace
}  // namespace stin::test
