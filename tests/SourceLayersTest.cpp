// The layers of src/: every #include keeps to the table in the README's Layout section, and every folder
// of src/ has its row there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/store/TempDir.h"
#include "support/Readme.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

// Folder of src/ ("hero") -> the other folders it may include.
using LayerTable = std::map<std::string, std::set<std::string>>;

// Rows "| `src/hero` | `traversal` `platform` |"; a second cell without names allows nothing else.
LayerTable parseLayerTable(const std::vector<std::string>& lines) {
    static const std::regex row(R"(^\| `src/([a-z]+)` \|(.*)\|\s*$)");
    static const std::regex name("`([a-z]+)`");
    LayerTable table;
    std::smatch m;
    for (const std::string& line : lines) {
        if (!std::regex_match(line, m, row)) continue;
        std::set<std::string>& allowed = table[m[1].str()];
        const std::string cell = m[2].str();
        for (std::sregex_iterator n(cell.begin(), cell.end(), name), end; n != end; ++n) allowed.insert((*n)[1].str());
    }
    return table;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing else" : out;
}

// The folder of src/ that a path below src names, or "" for a file right in src/ or outside it.
std::string folderOf(const fs::path& src, const fs::path& file) {
    const fs::path rel = fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(src));
    if (rel.empty() || *rel.begin() == ".." || std::distance(rel.begin(), rel.end()) < 2) return "";
    return rel.begin()->string();
}

// One line per fault: a folder without a row, a row naming no folder, an include its row does not allow.
std::vector<std::string> layerBreaches(const fs::path& src, const LayerTable& table) {
    std::vector<std::string> out;
    std::set<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(src))
        if (e.is_directory()) folders.insert(e.path().filename().string());
    for (const std::string& f : folders)
        if (!table.count(f)) out.push_back("src/" + f + " has no row in the layer table: place it there");
    for (const auto& [f, allowed] : table) {
        if (!folders.count(f)) out.push_back("the layer table has a row for src/" + f + ", which is no folder");
        for (const std::string& a : allowed)
            if (!folders.count(a))
                out.push_back("the row of src/" + f + " names " + a + ", which is no folder of src/");
    }

    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(e.path(), src).generic_string();
        const std::string own = folderOf(src, e.path());
        if (own.empty()) {
            out.push_back("src/" + rel + " lies in no folder of the layer table");
            continue;
        }
        const auto row = table.find(own);
        std::ifstream in(e.path());
        std::smatch m;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!std::regex_search(line, m, include)) continue;
            const fs::path named = m[2].str();
            // A quoted include beside the file is found there first; the others from src/.
            const fs::path beside = e.path().parent_path() / named;
            const bool local = m[1] == "\"" && fs::exists(beside);
            const std::string target = local ? folderOf(src, beside) : named.begin()->string();
            if (target == own || !folders.count(target)) continue;  // its own, or the library's
            if (row != table.end() && row->second.count(target)) continue;
            out.push_back("src/" + rel + ":" + std::to_string(number) + " includes \"" + m[2].str() + "\": src/" + own +
                          " may include only " + (row == table.end() ? "its own" : joined(row->second)));
        }
    }
    return out;
}

std::string lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += f + "\n";
    return out;
}

TEST(SourceLayers, every_include_of_src_keeps_to_the_layer_table_of_the_readme) {
    const LayerTable table = parseLayerTable(readmeSection("Layout"));
    ASSERT_TRUE(table.count("hero") && table.count("level") && table.count("platform")) << "the README's table";
    const std::vector<std::string> faults = layerBreaches(fs::path(STIN_TEST_DIR) / ".." / "src", table);
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

// A small tree with one of each fault, and includes that are allowed: the folder's own (beside it or by
// its path), a library's, a lower layer's.
TEST(SourceLayers, a_breach_names_file_line_include_and_rule_and_a_folder_without_a_row_fails) {
    const TempDir root;
    const fs::path src = root.path() / "src";
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((src / rel).parent_path());
        std::ofstream(src / rel) << text;
    };
    write("platform/core/World.h", "#pragma once\n#include <vector>\n");
    write("hero/HeroAnim.h", "#pragma once\n#include \"platform/core/World.h\"\n#include \"hero/Rig.h\"\n");
    write("hero/Rig.h", "#pragma once\n");
    write("hero/HeroAnim.cpp", "#include \"HeroAnim.h\"\n\n#include <string>\n#include \"level/Hud.h\"\n");
    write("hero/deep/Bridge.cpp", "#include \"../../level/Hud.h\"\n");
    write("level/Hud.h", "#pragma once\n#include \"hero/HeroAnim.h\"\n  #  include <platform/core/World.h>\n");
    write("garden/Tree.cpp", "#include \"hero/HeroAnim.h\"\n");
    const LayerTable table = parseLayerTable({
        "| Folder | May include |", "|---|---|", "| `src/level` | `hero` `platform` |",
        "| `src/hero` | `platform` |", "| `src/platform` | nothing else |", "| `src/hazards` | `enemies` |"});

    const std::vector<std::string> faults = layerBreaches(src, table);
    const std::set<std::string> got(faults.begin(), faults.end());
    const std::set<std::string> expected = {
        "src/garden has no row in the layer table: place it there",
        "the layer table has a row for src/hazards, which is no folder",
        "the row of src/hazards names enemies, which is no folder of src/",
        "src/hero/HeroAnim.cpp:4 includes \"level/Hud.h\": src/hero may include only platform",
        "src/hero/deep/Bridge.cpp:1 includes \"../../level/Hud.h\": src/hero may include only platform",
        "src/garden/Tree.cpp:1 includes \"hero/HeroAnim.h\": src/garden may include only its own",
    };
    EXPECT_EQ(expected, got) << lines(faults);
}

}  // namespace
}  // namespace stin::test
