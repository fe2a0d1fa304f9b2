#include "level/ExperienceBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace stin {

namespace {
constexpr int kTopLevel = 25;

std::string twoDecimals(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// 0 below level 1, then k from level k up to k + 1, and 25 from the cap on.
int wholeLevels(float level) { return std::clamp(static_cast<int>(std::floor(level)), 0, kTopLevel); }
}  // namespace

std::string ExperienceBar::levelText(float level) { return twoDecimals(level) + " LVL"; }

float ExperienceBar::barValue(float level) {
    return std::strtof(twoDecimals(level - static_cast<float>(wholeLevels(level))).c_str(), nullptr);
}

void ExperienceBar::XPBarCheck() {
    float a = Prefs::getFloat("xp") * 3.125f;
    // Only a check made inside a level's band celebrates it; one skipped between two checks never is.
    for (int k = 1; k < kTopLevel; ++k)
        if (1000.0f * static_cast<float>(k) < a && a < 1000.0f * static_cast<float>(k + 1)) LevelUp(k);
    if (a > 1000.0f * kTopLevel) a = 1000.0f * kTopLevel;
    const float level = a * 0.001f;
    if (Text* label = m_fields.LVLStatus) label->text = levelText(level);
    if (Slider* bar = m_fields.xpBar) bar->setValue(barValue(level));
}

void ExperienceBar::LevelUp(int k) {
    const std::string key = "levelUP" + std::to_string(k);
    if (Prefs::getInt(key) != 0) return;
    m_fields.levelUP = k;
    Prefs::setInt(key, 1);
    if (Slider* bar = m_fields.xpBar)
        if (Animation* celebration = bar->getComponent<Animation>()) celebration->play();
    if (AudioSource* sound = m_sound.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
}

}  // namespace stin
