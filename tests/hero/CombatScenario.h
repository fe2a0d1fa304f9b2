#pragma once
// What the combat scenarios share: the frame rates they run at, the hero's action and weapon fields, the
// clips playing in a sample, and the HUD buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeroScenario.h"
#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"

namespace stin::test {

using Action = HeroAnim::ActionState;
using Weapon = HeroAnim::WeaponState;
using Main = HeroAnim::MainState;

constexpr const char* kAction = "#Player:HeroAnim.actionState";
constexpr const char* kWeapon = "#Player:HeroAnim.weaponState";
constexpr const char* kPlaying = "#Player:Animation.playing";
constexpr const char* kTimes = "#Player:Animation.playingTimes";
constexpr const char* kSwordButton = "HUD/Canvas/Weapons/Sword";
constexpr const char* kBowButton = "HUD/Canvas/Weapons/Bow";

inline int of(Action a) { return static_cast<int>(a); }
inline int of(Weapon w) { return static_cast<int>(w); }
inline int of(Main m) { return static_cast<int>(m); }

// The physics step, 60 fps, and for what is timed, 30 and 144 fps as well.
constexpr double k30Fps = 1.0 / 30.0;
constexpr double k144Fps = 1.0 / 144.0;
inline auto timedFrameTimes() { return testing::Values(HeroScenario::kStep, HeroScenario::k60Fps, k30Fps, k144Fps); }
inline std::string frameRateName(const testing::TestParamInfo<double>& i) {
    if (i.param == k30Fps) return "At30Fps";
    if (i.param == k144Fps) return "At144Fps";
    return HeroScenario::frameTimeName(i.param);
}

// The time of a playing clip in the sample; -1 when it is not playing.
inline float clipTime(const Json& sample, const std::string& clip) {
    const Json& names = sample[kPlaying];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == clip) return sample[kTimes][i].get<float>();
    return -1.0f;
}

// A scenario with the look sensitivities the menu would have stored, watching the hero's actions.
inline HeroScenario combat(double seconds, double dt, const std::string& scene = "playground") {
    HeroScenario s(seconds, dt, scene);
    s.scenario["store"] = Json{{"HorizontalFreeLook", Json{{"float", 1.5}}}, {"VerticalFreeLook", Json{{"float", 1.5}}}};
    s.watch(kAction).watch(kWeapon).watch(kPlaying).watch(kTimes);
    return s;
}

inline HeroScenario& click(HeroScenario& s, double t, const char* button) { return s.at(t, Json{{"click", button}}); }

}  // namespace stin::test
