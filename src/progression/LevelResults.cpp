/*
 * Builds the store keys of a level and merges a finished run into them, judging stars and time
 * separately, so a run can improve one and leave the other.
 */
#include "progression/LevelResults.h"

#include "platform/store/Prefs.h"

namespace stin {

std::string levelStarsKey(int level) { return std::to_string(level); }
std::string levelTimeKey(int level) { return "cas" + std::to_string(level); }

bool mergeLevelResult(int level, int stars, float clockSeconds) {
    if (level < 1 || level > kLevelCount) return false;
    if (stars >= Prefs::getInt(levelStarsKey(level))) Prefs::setInt(levelStarsKey(level), stars);
    // Drops the fraction: 75.9 s counts as 75.
    const int seconds = static_cast<int>(clockSeconds);
    if (Prefs::getInt(levelTimeKey(level)) >= seconds) Prefs::setInt(levelTimeKey(level), seconds);
    return true;
}

}  // namespace stin
