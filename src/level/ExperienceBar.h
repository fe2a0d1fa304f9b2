#pragma once
// The experience display: the stored "xp" as an experience level (xp × 3.125 / 1000, capped at 25)
// with two decimals, a bar of the progress within the current level, and the level-up celebration,
// played once per store for each level from 1 to 24.
#include <string>

namespace stin {

class guiskript;

class ExperienceBar {
public:
    explicit ExperienceBar(guiskript& hud) : m_hud(hud) {}

    void XPBarCheck();
    void LevelUp(int k);

    // "3.44 LVL" for 3.4375.
    static std::string levelText(float level);
    // The bar's value: the part of the level beyond its whole levels, to two decimals.
    static float barValue(float level);

private:
    guiskript& m_hud;
};

}  // namespace stin
