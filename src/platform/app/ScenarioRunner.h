#pragma once
// Headless play from a scenario file; see the README for the format.
#include <string>

#include "platform/app/Scenario.h"

namespace stin {

struct ScenarioResult {
    int exitCode = 0;        // 0 done, 2 bad scenario or scene, 1 internal error or the store in use
    std::string error;       // one line naming the file and the fault
    Json result;             // frames, samples, final, log, store, timing
};

class ScenarioRunner {
public:
    // Runs the scenario at `file` (its text already parsed into `scenario`). Progress goes to the
    // database at storePath, or to a fresh temporary one that is removed afterwards.
    static ScenarioResult run(const Json& scenario, const std::string& file, const std::string& storePath = {});
    static ScenarioResult runFile(const std::string& file, const std::string& storePath = {});
};

}  // namespace stin
