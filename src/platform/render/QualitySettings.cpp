/*
 * Holds one quality level for the whole process as an index into a fixed table. The setter clamps
 * it, which lets current() index without a check.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace stin::QualitySettings {

namespace {
// Must be a valid index from the start; 3 is "Good".
int g_level = 3;
}

const std::vector<Level>& levels() {
    static const std::vector<Level> l = {
        {"Fastest", 0, 0.0f, 0.25f, false},   {"Fast", 0, 0.0f, 0.5f, true},
        {"Simple", 512, 25.0f, 0.75f, true},  {"Good", 1024, 40.0f, 1.0f, true},
        {"Beautiful", 2048, 60.0f, 1.0f, true}, {"Fantastic", 4096, 80.0f, 1.0f, true},
    };
    return l;
}

int qualityLevel() { return g_level; }
void setQualityLevel(int level) { g_level = std::clamp(level, 0, static_cast<int>(levels().size()) - 1); }
const Level& current() { return levels()[static_cast<std::size_t>(g_level)]; }

}  // namespace stin::QualitySettings
