#pragma once
// An enemy's health scaled to the level scene it plays in: "1_Hradek" sets it to 20, the other level
// scenes multiply it by a factor that rises through the campaign, and other scenes leave it alone.
#include <string_view>

namespace stin {

float levelHealth(std::string_view scene, float health);

}  // namespace stin
