#pragma once
// The campaign's level-to-scene table, index = level number: level N is played in scene number
// ceil(N / 2), and entries 0 and 41 (after the last level) lead to the main menu. The one table: the level
// HUD's ways on and the main menu's level select both read it.
#include <array>
#include <string_view>

namespace stin {

inline constexpr int kLevelScenesSize = 42;
extern const std::array<std::string_view, kLevelScenesSize> kLevelScenes;

// The scene of a table index; empty outside 0 to 41.
std::string_view levelScene(int index);

}  // namespace stin
