#include "enemies/LevelHealth.h"

#include <array>
#include <utility>

namespace stin {

namespace {

// "15_Cina" takes 2.6: between its neighbours' 2.4 and 3.1, so the campaign keeps getting harder step by
// step (its two factors one after the other would make it 7.28, harder than the last scene).
constexpr std::array<std::pair<std::string_view, float>, 19> kFactors{{
    {"2_Hradek", 0.5f},           {"3_Hradek", 0.8f},           {"4_Hradek", 0.9f},
    {"5_Mountain Castle", 1.0f},  {"6_Mountain Castle", 1.1f},  {"7_Mountain Castle", 1.2f},
    {"8_Mountain Castle", 1.4f},  {"9_Mountain Castle", 1.6f},  {"10_Mountain Castle", 1.7f},
    {"11_Mountain Castle", 1.9f}, {"12_Mountain Castle", 2.0f}, {"13_Cina", 2.2f},
    {"14_Cina", 2.4f},            {"15_Cina", 2.6f},            {"16_Cina", 3.1f},
    {"17_Cina", 3.3f},            {"18_Cina", 3.6f},            {"19_Cina", 3.8f},
    {"20_Cina", 4.0f},
}};

}  // namespace

float levelHealth(std::string_view scene, float health) {
    if (scene == "1_Hradek") return 20.0f;
    for (const auto& [name, factor] : kFactors)
        if (name == scene) return health * factor;
    return health;
}

}  // namespace stin
