#pragma once
// Reading a played scenario's result: its log lines and the values its samples watched.
#include <set>
#include <string>

#include "platform/app/ScenarioRunner.h"

namespace stin::test {

// How many log lines contain `part`.
inline int logLinesWith(const Json& result, const std::string& part) {
    int n = 0;
    for (const Json& line : result["log"]) n += line["text"].get<std::string>().find(part) != std::string::npos;
    return n;
}

// Whether some sample watched `value` at `path`.
inline bool everSeen(const ScenarioResult& r, const std::string& path, const Json& value) {
    for (const Json& s : r.result["samples"])
        if (s.contains(path) && s[path] == value) return true;
    return false;
}

// The texts a watched path held over the samples (a machine's state names, say).
inline std::set<std::string> textsSeen(const ScenarioResult& r, const std::string& path) {
    std::set<std::string> seen;
    for (const Json& s : r.result["samples"])
        if (s.contains(path) && s[path].is_string()) seen.insert(s[path].get<std::string>());
    return seen;
}

}  // namespace stin::test
