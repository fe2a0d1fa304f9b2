#pragma once
// The saved result of each campaign level: the best star count under "N" and the best time in whole
// seconds under "casN", for N = 1 to 40.
#include <string>

namespace stin {

inline constexpr int kLevelCount = 40;
// The best time of a level never completed: more than any real run.
inline constexpr int kNeverCompleted = 999999;

std::string levelStarsKey(int level);  // "7"
std::string levelTimeKey(int level);   // "cas7"

// Merges a completed run into the stored results: the stars when they are at least the stored count,
// the clock's whole seconds when the stored time is at least that. Nothing is stored for a level
// outside 1 to 40; returns whether the level was in range.
bool mergeLevelResult(int level, int stars, float clockSeconds);

}  // namespace stin
