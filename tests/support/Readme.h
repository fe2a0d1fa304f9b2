#pragma once
// The repository's README, read by the tests that keep its examples and its layout true.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stin::test {

inline std::string readmeText() {
    std::ostringstream s;
    s << std::ifstream(std::string(STIN_TEST_DIR) + "/../README.md").rdbuf();
    return s.str();
}

// The bodies of the fenced blocks of one language (```json, ```sh).
inline std::vector<std::string> readmeBlocks(const std::string& language) {
    const std::string text = readmeText(), open = "```" + language + "\n";
    std::vector<std::string> blocks;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find("```", at);
        blocks.push_back(text.substr(at, end - at));
        at = end;
    }
    return blocks;
}

// The lines of the section under a "## " heading, up to the next one.
inline std::vector<std::string> readmeSection(const std::string& heading) {
    std::istringstream lines(readmeText());
    std::vector<std::string> out;
    bool in = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("## ")) in = line == "## " + heading;
        else if (in) out.push_back(line);
    }
    return out;
}

}  // namespace stin::test
