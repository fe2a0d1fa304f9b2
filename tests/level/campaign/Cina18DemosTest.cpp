#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/CampaignDemo.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

using State = HeroClimb::ClimbState;

// The inner courts. The thirty-fifth level drops into the long pond by the moon gate and swims it, blows
// up the four shrine guards and the one on its round behind them (360 health each) with the incense and
// offering barrels, climbs the great
// pagoda storey by storey and leaps from its top into the mirror pond, past the guard on its steps.
TEST(Cina18Demos, the_thirty_fifth_level_swims_the_long_pond_climbs_the_great_pagoda_and_leaps_into_the_mirror_pond) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level35.json", 35, 3, 360, 5, {5, 4, 2}});
    if (r.exitCode != 0) return;
    std::set<int> climbs;
    std::vector<float> swimAt;  // z of each sample in the water
    bool onTop = false, leapt = false;
    for (const Json& s : r.result["samples"]) {
        climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        const Json& p = s["#Player:Transform.position"];
        if (s["#Player:HeroAnim.mainState"].get<int>() == 5) swimAt.push_back(p[2].get<float>());
        onTop |= p[1].get<float>() > 17.5f;
        leapt |= onTop && p[1].get<float>() < -1.0f;
    }
    for (State kind : {State::WallClimb, State::Overhang, State::Corner, State::Top, State::LedgeJump})
        EXPECT_TRUE(climbs.count(static_cast<int>(kind))) << "climb state " << static_cast<int>(kind);
    ASSERT_FALSE(swimAt.empty());
    EXPECT_LT(swimAt.front(), 24.0f) << "the long pond is swum before the pagoda";
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(leapt) << "from the top down into the mirror pond";
}

// The thirty-sixth runs against the gong: east along the store lane, where two barrels blow up its four
// guards, then north through the east court, rolling under the archers on the halls. The court sentry,
// facing away, takes up the chase when the hero runs past it, the pond sentry, facing the water, when it
// hears the hero behind it, the warden at the north gate, facing away too, leaves its post because the
// lane's caller is gone, and the guard on its round by the mirror pond sees the hero go by; none catches a
// hero that keeps running.
TEST(Cina18Demos, the_thirty_sixth_level_runs_the_east_court_past_sentries_that_notice_a_runner_hear_footsteps_and_miss_their_caller) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level36.json", 36, 2, 360, 4, {9}, false});
    if (r.exitCode != 0) return;
    for (const char* watcher : {"Level36Tasks/SentryCourt", "Level36Tasks/SentryPond", "Level36Tasks/GateWarden",
                                "Level36Tasks/PondPatrol"}) {
        SCOPED_TRACE(watcher);
        const std::string key = std::string(watcher) + ":AIBehaviors.currentStateName";
        const Json& samples = r.result["samples"];
        EXPECT_NE("Follow", samples[0][key]) << "at its post or on its round while the hero is far";
        bool chased = false;
        for (const Json& s : samples) chased |= s[key] == "Follow";
        EXPECT_TRUE(chased);
    }
    int shots = 0;
    for (const Json& line : r.result["log"])
        shots += line["text"].get<std::string>().find("with attack state named 'Shoot'") != std::string::npos;
    EXPECT_GE(shots, 2) << "both hall archers see the court";
}

}  // namespace
}  // namespace stin::test
