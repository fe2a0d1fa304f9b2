// The README as a new user reads it: its example scenario runs as printed, and its layout names the
// folders there are.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/app/ScenarioRunner.h"
#include "support/Readme.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

// The JSON examples with a "scene" are scenarios; the others show clip libraries and components.
TEST(Readme, the_example_scenario_runs_as_printed_without_an_error) {
    int scenarios = 0;
    for (const std::string& block : readmeBlocks("json")) {
        const Json scenario = Json::parse(block);
        if (!scenario.contains("scene")) continue;
        ++scenarios;
        const ScenarioResult r = ScenarioRunner::run(scenario, "README.md");
        ASSERT_EQ(0, r.exitCode) << r.error;
        for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    }
    EXPECT_GT(scenarios, 0);
}

// Folders in the layout: the first path of a line is its base; other names on it, and on the indented
// line under it, are inside that base unless they name a top folder themselves.
std::set<std::string> layoutFolders() {
    static const std::regex path(R"(([a-z]+/)+)");
    static const char* tops[] = {"src/", "content/", "tests/", "bench/", "tools/"};
    auto top = [](const std::string& p) {
        for (const char* t : tops)
            if (p.starts_with(t)) return true;
        return false;
    };
    std::set<std::string> out;
    std::string base;
    for (const std::string& line : readmeSection("Layout")) {
        if (!line.starts_with("    ")) continue;
        const bool under = line.starts_with("      ");
        bool first = !under;
        for (std::sregex_iterator m(line.begin(), line.end(), path), end; m != end; ++m) {
            std::string p = m->str();
            if (first && top(p)) base = p;
            if (!top(p)) p = base + p;
            first = false;
            out.insert(p.substr(0, p.size() - 1));
        }
    }
    return out;
}

TEST(Readme, the_layout_names_every_folder_there_is_and_no_other) {
    const fs::path root = fs::path(STIN_TEST_DIR).parent_path();
    const std::set<std::string> listed = layoutFolders();
    for (const std::string& f : listed) EXPECT_TRUE(fs::is_directory(root / f)) << f << " is named but not there";
    for (const char* parent : {"src", "src/platform", "content", "tests"})
        for (const fs::directory_entry& e : fs::directory_iterator(root / parent))
            if (e.is_directory()) {
                const std::string f = std::string(parent) + "/" + e.path().filename().string();
                EXPECT_TRUE(listed.count(f)) << f << " is there but not named";
            }
}

}  // namespace
}  // namespace stin::test
