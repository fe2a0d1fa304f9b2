#pragma once
// Graphics quality levels 0 (fastest) to 5 (best), as the shop's quality slider sets them.
#include <string>
#include <vector>

namespace stin::QualitySettings {

struct Level {
    std::string name;
    int shadowResolution;  // 0: no shadows
    float shadowDistance;  // metres from the camera that shadows cover
    float particleBudget;  // share of each particle system's maximum that is drawn
    bool fog;              // scene fog drawn at all
};

const std::vector<Level>& levels();
int qualityLevel();
// Clamped to the levels that exist.
void setQualityLevel(int level);
const Level& current();

}  // namespace stin::QualitySettings
