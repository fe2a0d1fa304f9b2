/*
 * Holds the campaign's scene table and a lookup that checks its range.
 */
#include "progression/LevelScenes.h"

namespace stin {

// Each scene stands twice, for an odd level and the even one after it: 9 and 10 both give
// "5_Mountain Castle". Keep the entries in step with kLevelScenesSize, as a shorter list still
// compiles and ends in empty names.
const std::array<std::string_view, kLevelScenesSize> kLevelScenes = {
    "mainMenu",
    "1_Hradek", "1_Hradek", "2_Hradek", "2_Hradek", "3_Hradek", "3_Hradek", "4_Hradek", "4_Hradek",
    "5_Mountain Castle", "5_Mountain Castle", "6_Mountain Castle", "6_Mountain Castle",
    "7_Mountain Castle", "7_Mountain Castle", "8_Mountain Castle", "8_Mountain Castle",
    "9_Mountain Castle", "9_Mountain Castle", "10_Mountain Castle", "10_Mountain Castle",
    "11_Mountain Castle", "11_Mountain Castle", "12_Mountain Castle", "12_Mountain Castle",
    "13_Cina", "13_Cina", "14_Cina", "14_Cina", "15_Cina", "15_Cina", "16_Cina", "16_Cina",
    "17_Cina", "17_Cina", "18_Cina", "18_Cina", "19_Cina", "19_Cina", "20_Cina", "20_Cina",
    "mainMenu",
};

std::string_view levelScene(int index) {
    if (index < 0 || index >= kLevelScenesSize) return {};
    return kLevelScenes[static_cast<std::size_t>(index)];
}

}  // namespace stin
