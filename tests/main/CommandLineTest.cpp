// The stin program as a new user meets it: mistakes on the command line are found before a window or a
// sound device opens, each with one line that starts with "stin:" and names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldJson.h"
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
    std::ofstream(dir.file("text.json")) << "hello";
    // Names longer than a file name may be, as a scene, a folder and a file to write.
    const std::string longName(300, 'n');
    std::ofstream(dir.file("long-scene.json")) << R"({"scene": ")" + longName + R"("})";
    // A content folder whose settings a window cannot take.
    for (const char* setting : {R"({"graphics": {"max_fps": -5}})", R"({"graphics": {"vsync": "no"}})"}) {
        const fs::path content = dir.path() / (std::string(setting).find("fps") != std::string::npos ? "fps" : "vsync");
        fs::create_directories(content / "scenes");
        std::ofstream(content / "scenes" / "build.json") << R"({"scenes": ["empty"]})";
        std::ofstream(content / "scenes" / "empty.json") << R"({"objects": []})";
        std::ofstream(content / "settings.json") << setting;
    }
    struct Case {
        const char* args;  // {dir} is a fresh folder, {long} a name of 300 bytes
        const char* says;
    };
    const Case cases[] = {
        // Names no file system holds.
        {"--scene {long}", "--scene: scene \"{long}\" is not in the build list"},
        {"--scene {dir}/{long}/scene.json", "File name too long"},
        {"--headless --scenario {dir}/long-scene.json", "{dir}/long-scene.json: /scene: scene \"{long}\""},
        {"--scenario {dir}/long-scene.json", "File name too long"},
        {"--headless --scenario content/demos/default.json --out {dir}/{long}.json",
         "--out {dir}/{long}.json: cannot be written (File name too long)"},
        {"--scenario content/demos/default.json --out {dir}/{long}.json", "cannot be written (File name too long)"},
        {"--scene playground --screenshot {dir}/{long}.png --frames 2", "--screenshot {dir}/{long}.png: cannot be written"},
        {"--store {dir}/{long}.sqlite", "--store {dir}/{long}.sqlite: File name too long"},
        // Files that are not scenes, found before the window and the sound device open.
        {"--scene content/settings.json", "--scene: content/settings.json: /controls: unknown key"},
        {"--scene {dir}/text.json", "--scene: {dir}/text.json: line 1, column 1"},
        {"--scene content/demos/default.json --screenshot {dir}/shot.png --frames 2", "content/demos/default.json: /frame_dt: unknown key"},
        // Values that would pass for something else, and flags given twice.
        {"--windowed ' 1280x720'", "--windowed needs a size such as 1280x720"},
        {"--windowed 1280x+720", "--windowed needs a size"},
        {"--frames ' 5' --screenshot {dir}/shot.png", "--frames needs a whole number"},
        {"--content ''", "--content needs a folder"},
        {"--scene ''", "--scene needs a scene name"},
        {"--headless --scenario ''", "--scenario needs a file"},
        {"--scenario content/demos/default.json --scenario content/demos/climb.json", "--scenario is given twice"},
        {"--headless --headless --scenario content/demos/default.json", "--headless is given twice"},
        {"--content {dir}/fps --scene empty", "{dir}/fps/settings.json: /graphics/max_fps: expected a whole number"},
        {"--content {dir}/vsync", "{dir}/vsync/settings.json: /graphics/vsync: expected true or false"},
        {"--headless --scenario {dir}/bad-scenario.json --out {dir}/result.json", "/scene: expected a scene name or path"},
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
    auto filled = [&](const char* text) { return replaced(replaced(text, "{dir}", dir.path().string()), "{long}", longName); };
    for (const Case& c : cases) {
        const std::string args = filled(c.args);
        SCOPED_TRACE(args.substr(0, 200));
        // Without a display, and stopped if it plays on: a mistake that slipped through must not hang here
        // (SDL may find a fallback and open its window all the same).
        const ProgramRun r =
            runProgram("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" + std::string(STIN_BINARY) + "' " + args);
        EXPECT_EQ(2, r.exitCode) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(filled(c.says))) << r.err;
        // One line: the window's own first line ("stin: info: Window: ...") never came.
        EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
        expectEveryLineNamesTheProgram(r.err);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "missing")) << "no folder is made for --store or --screenshot";
    EXPECT_FALSE(fs::exists(dir.path() / "result.json")) << "the file --out names is tried, not left behind";
}

// The game cannot write there, so it plays with the progress the store holds and says once that it
// will not be saved; nothing in the folder changes.
TEST(CommandLine, a_store_in_a_folder_the_game_cannot_write_is_played_with) {
    TempDir dir;
    const fs::path folder = dir.path() / "store", out = dir.path() / "out";
    fs::create_directories(folder);
    fs::create_directories(out);
    const std::string store = (folder / "progress.sqlite").string();
    const std::string play = "'" + std::string(STIN_BINARY) + "' --headless --scenario content/demos/default.json --store '" + store +
                             "' --out '" + (out / "result.json").string() + "'";
    ASSERT_EQ(0, runProgram(play).exitCode);
    fs::remove(out / "result.json");
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(folder)) before.push_back(e.path().filename().string());
    // Readable by everyone, writable by no one; root, who may write anyway, plays as nobody.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(out, fs::perms::all);
    for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e.path(), fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const ProgramRun r = runProgram(asNobody + play);
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_EQ(0, r.exitCode) << r.err;
    std::ifstream in(out / "result.json");
    const Json result = Json::parse(in, nullptr, false);
    ASSERT_TRUE(result.is_object());
    int told = 0;
    for (const Json& line : result["log"]) told += line["text"].get<std::string>().find("progress will not be saved") != std::string::npos;
    EXPECT_EQ(1, told) << result["log"].dump();
    EXPECT_EQ(20, result["store"]["gold"]["int"]) << "the store's own values are played with";
    std::vector<std::string> after;
    for (const auto& e : fs::directory_iterator(folder)) after.push_back(e.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}

TEST(CommandLine, the_headless_summary_is_titled_by_its_scenario) {
    const ProgramRun r = runProgram("'" + std::string(STIN_BINARY) + "' --headless --scenario content/demos/default.json");
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_TRUE(r.out.starts_with("Scenario content/demos/default.json\n")) << r.out;
}

}  // namespace
}  // namespace stin::test
