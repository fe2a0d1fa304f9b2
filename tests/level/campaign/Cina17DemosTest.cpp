#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "level/CampaignDemo.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

using State = HeroClimb::ClimbState;

// A pagoda is climbed storey by storey: the terrace edge, round the corner, under the lower eave, up the
// walls, over the middle roof's lip and onto the top storey, over its rail.
void expectClimbedAPagoda(const ScenarioResult& r) {
    std::set<int> climbs;
    float highest = 0.0f;
    for (const Json& s : r.result["samples"]) {
        climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        highest = std::max(highest, s["#Player:Transform.position"][1].get<float>());
    }
    for (State kind : {State::WallClimb, State::Overhang, State::Corner, State::Top, State::LedgeJump})
        EXPECT_TRUE(climbs.count(static_cast<int>(kind))) << "climb state " << static_cast<int>(kind);
    EXPECT_GT(highest, 17.5f) << "the hero stood on the top storey";
}

int shotsAtTheHero(const ScenarioResult& r) {
    int shots = 0;
    for (const Json& line : r.result["log"])
        shots += line["text"].get<std::string>().find("with attack state named 'Shoot'") != std::string::npos;
    return shots;
}

// The temple quarter. The thirty-third level breaks through the crates in the south gate, blows up the
// two barrels by the four guards at the brazier and the one walking its round behind them with arrows
// (the first blast leaves each of their 330 health at 30, the second kills them), climbs the west pagoda
// and leaps from its top into the lotus pond, past the guard on the pond steps and under the archer on the
// east hall.
TEST(Cina17Demos, the_thirty_third_level_climbs_the_west_pagoda_and_leaps_into_the_lotus_pond) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level33.json", 33, 3, 330, 5, {4, 2, 5}});
    if (r.exitCode != 0) return;
    expectClimbedAPagoda(r);
    bool onTop = false, fellFromTop = false;
    float lowestAfterTop = 100.0f;
    for (const Json& s : r.result["samples"]) {
        const float y = s["#Player:Transform.position"][1].get<float>();
        onTop |= y > 17.5f;
        if (!onTop) continue;
        lowestAfterTop = std::min(lowestAfterTop, y);
        fellFromTop |= s["#Player:HeroAnim.mainState"].get<int>() == 2;
    }
    EXPECT_TRUE(fellFromTop);
    EXPECT_LT(lowestAfterTop, -1.0f) << "the leap ends in the pond, below the garden";
}

// The thirty-fourth runs against the bell: east along the lane, where two barrels blow up the caller, two
// guards and the one on its round there, and another guard runs from the first blast; north past the
// archers on the west pagoda's roof and the east hall, rolling under them; up the east pagoda to the bell
// on its top, under the archer on the bell hall, whose bolt bursts on the hero as it hangs below the eave.
TEST(Cina17Demos, the_thirty_fourth_level_runs_the_lane_under_the_archers_and_climbs_the_east_pagoda) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level34.json", 34, 3, 330, 4, {4, 9}, false});
    if (r.exitCode != 0) return;
    expectClimbedAPagoda(r);
    EXPECT_EQ("Flee", r.result["final"]["Level34Tasks/LaneGroup/GuardRunner:AIBehaviors.currentStateName"])
        << "the runner is still running, alive";
    EXPECT_GE(shotsAtTheHero(r), 3) << "the archers see the way north and the pagoda";
    // No guard strikes on this way, so what hurts the hero on the pagoda is a bolt's burst.
    int hurtOnThePagoda = 0, last = 100;
    for (const Json& s : r.result["samples"]) {
        const int now = s["#Player:HeroAnim.zivoty"].get<int>();
        if (s["#Player:HeroAnim.mainState"].get<int>() == 4) hurtOnThePagoda += last - now;
        last = now;
    }
    EXPECT_GE(hurtOnThePagoda, 20);
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace stin::test
