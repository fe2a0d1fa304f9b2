#pragma once
// Checks of the canal and terrace levels' demos, read from their half-second samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../LevelScenario.h"
#include "platform/app/ScenarioRunner.h"
#include "support/ScenarioResults.h"

namespace stin::test {

inline bool isNull(const Json& sample, const std::string& path) {
    return !sample.contains(path) || sample[path].is_null();
}

// Every sample with the hero between the two depths of a water gate's shutter has it below `deepest`
// (its head clear of the shutter's bottom), and one of them has the view turned down for a dive.
inline void expectDivedUnder(const ScenarioResult& r, float zFrom, float zTo, float deepest) {
    SCOPED_TRACE("the gate between z " + std::to_string(zFrom) + " and " + std::to_string(zTo));
    bool under = false, diving = false;
    for (const Json& s : r.result["samples"]) {
        const Json& p = s["#Player:Transform.position"];
        if (p[2].get<float>() <= zFrom || p[2].get<float>() >= zTo) continue;
        under = true;
        EXPECT_LT(p[1].get<float>(), deepest) << s["time"];
        diving |= s["#Player:HeroSwim.diveAngle"].get<float>() > 140.0f;
    }
    EXPECT_TRUE(under) << "the route goes under the shutter";
    EXPECT_TRUE(diving) << "with the view steeply down";
}

// The barrel's blast, in the first sample that shows its explosion: every guard had its full health in the
// samples before and has `left` in that one (the blast's 300, 150 through each of a guard's two colliders).
inline void expectBlastLeaves(const ScenarioResult& r, const std::vector<std::string>& guards, float fullHealth,
                              float left) {
    for (const Json& s : r.result["samples"]) {
        if (isNull(s, "Explosion:Transform.position")) {
            for (const std::string& g : guards) {
                if (!isNull(s, g)) {
                    EXPECT_EQ(fullHealth, s[g].get<float>()) << g << " before the blast, " << s["time"];
                }
            }
            continue;
        }
        for (const std::string& g : guards) EXPECT_FLOAT_EQ(left, isNull(s, g) ? 0.0f : s[g].get<float>()) << g;
        return;
    }
    ADD_FAILURE() << "the arrow never set the barrel off";
}

// A way round a move the level asks for: the hero put at `from` walks (or swims) straight on with W held
// for `seconds`; a barrier holds when it gets no further than `stopsBefore` along z.
struct WayRound {
    const char* what;
    Json from;
    double seconds;
    float stopsBefore;
};

inline void expectNoWayRound(const char* scene, int level, const WayRound& w) {
    SCOPED_TRACE(w.what);
    LevelScenario s(w.seconds, HeroScenario::k60Fps, scene);
    s.store("level", intValue(level));
    s.watch(HeroScenario::kPosition);
    s.set(0.1, HeroScenario::kPosition, w.from);
    s.key(0.5, "W", true);
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    float furthest = -1e9f;
    for (const Json& f : s.samples) furthest = std::max(furthest, f[HeroScenario::kPosition][2].get<float>());
    EXPECT_LT(furthest, w.stopsBefore);
}

}  // namespace stin::test
