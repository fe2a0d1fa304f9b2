#include <gtest/gtest.h>

#include <set>

#include "level/CampaignDemo.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

using State = HeroClimb::ClimbState;

// The temple quarter. The thirty-third level breaks through the crates in the south gate, blows up the
// two barrels by the four guards at the brazier with arrows (the first blast leaves each of their 330
// health at 30, the second kills them), climbs the west pagoda storey by storey and leaps from its top
// into the lotus pond, past the guard on the pond steps and under the archer on the east hall.
TEST(Cina17Demos, the_thirty_third_level_climbs_the_west_pagoda_and_leaps_into_the_lotus_pond) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level33.json", 33, 3, 330, 4, {4, 2, 5}});
    if (r.exitCode != 0) return;

    std::set<int> climbs;
    float highest = 0.0f, lowestAfterTop = 100.0f;
    bool fellFromTop = false;
    for (const Json& s : r.result["samples"]) {
        climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        const float y = s["#Player:Transform.position"][1].get<float>();
        highest = std::max(highest, y);
        if (highest > 17.5f) {
            lowestAfterTop = std::min(lowestAfterTop, y);
            fellFromTop |= s["#Player:HeroAnim.mainState"].get<int>() == 2;
        }
    }
    for (State kind : {State::WallClimb, State::Overhang, State::Corner, State::Top, State::LedgeJump})
        EXPECT_TRUE(climbs.count(static_cast<int>(kind))) << "the pagoda is climbed through state " << static_cast<int>(kind);
    EXPECT_GT(highest, 17.5f) << "the hero stood on the top storey";
    EXPECT_TRUE(fellFromTop);
    EXPECT_LT(lowestAfterTop, -1.0f) << "the leap ends in the pond, below the garden";
}

}  // namespace
}  // namespace stin::test
