#pragma once
// The experience display: the stored "xp" as an experience level (xp × 3.125 / 1000, capped at 25)
// with two decimals, a bar of the progress within the current level, and the level-up celebration,
// played once per store for each level from 1 to 24.
#include <string>

#include "platform/core/Object.h"

namespace stin {

class Component;
class Slider;
class Text;

// The experience display's fields of the HUD, where scenes set them.
struct ExperienceFields {
    Ref<Slider> xpBar;  // its object also carries the level-up animation
    int levelUP = 0;    // the last level-up celebrated in this scene
    Ref<Text> LVLStatus;
};

class ExperienceBar {
public:
    // The level-up sound is the HUD's own audio source.
    ExperienceBar(ExperienceFields& experience, const Component& hud) : m_fields(experience), m_sound(hud) {}

    void XPBarCheck();
    void LevelUp(int k);

    // "3.44 LVL" for 3.4375.
    static std::string levelText(float level);
    // The bar's value: the part of the level beyond its whole levels, to two decimals.
    static float barValue(float level);

private:
    ExperienceFields& m_fields;
    const Component& m_sound;
};

}  // namespace stin
