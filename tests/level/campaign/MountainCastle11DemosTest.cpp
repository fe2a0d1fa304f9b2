#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "traversal/HeroClimb.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

constexpr const char* kClimb = "#Player:HeroClimb.climbState";
constexpr const char* kPos = "#Player:Transform.position";

float at(const Json& s, int axis) { return s[kPos][axis].get<float>(); }

// The summit: two rope bridges over the gorge, with a crag between them. The twenty-first level balances
// over both, cuts down one crag guard while the other runs when hurt, and climbs the great tower: the
// curtain's edge, round the inner corner onto the buttress, up under the overhang, the face, over the
// roof's lip, through the crates stacked on the roof and onto the summit. Guards have 190 health here.
TEST(MountainCastle11Demos, the_twenty_first_level_climbs_the_great_tower_round_its_corner_and_over_its_overhang) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level21.json", 21, 3, 190, 1, {6, 4}});
    std::set<int> climbs;
    bool fled = false;
    for (const Json& s : r.result["samples"]) {
        climbs.insert(s[kClimb].get<int>());
        fled |= s["Level21Tasks/GuardBridge:AIBehaviors.currentStateName"] == "Flee";
    }
    for (HeroClimb::ClimbState needed : {HeroClimb::ClimbState::Edge, HeroClimb::ClimbState::Corner,
                                         HeroClimb::ClimbState::Overhang, HeroClimb::ClimbState::WallClimb,
                                         HeroClimb::ClimbState::Top})
        EXPECT_TRUE(climbs.count(static_cast<int>(needed))) << "climb state " << static_cast<int>(needed);
    EXPECT_TRUE(fled) << "the second guard ran when hurt";
    EXPECT_TRUE(r.result["samples"][0]["Level21Tasks/RoofCrateSouth:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(r.result["final"]["Level21Tasks/RoofCrateSouth:GameObject.activeSelf"].is_null()) << "broken through";
    EXPECT_GT(at(r.result["final"], 1), 17.5f) << "it ends on the summit, not at the foot";
}

// The twenty-second takes the east ropes against the clock and meets a crag guard who calls the other
// over: it cuts the caller down while the one called runs when hurt, then drops from the east ledge into
// the keep's yard, where only the straw breaks the fall; a crossbowman on the loft shoots at the hero
// running for the door through a stack of crates.
TEST(MountainCastle11Demos, the_twenty_second_level_drops_into_the_yard_on_the_straw_and_runs_under_the_crossbow) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level22.json", 22, 3, 190, 1, {6, 2, 3}});
    const Json& samples = r.result["samples"];
    bool softLanding = false;
    for (const Json& s : samples)
        softLanding |= s["#Player:HeroAnim.mainState"].get<int>() == 3 && s["#Player:HeroAnim.dontDie"].get<bool>() &&
                       at(s, 1) < -5.0f;
    EXPECT_TRUE(softLanding) << "landed in the straw seven below the ledge";
    bool called = false, came = false, fled = false;
    for (const Json& s : samples) {
        called |= s["Level22Tasks/GuardEast:AIBehaviors.currentStateName"] == "GetHelp";
        came |= s["Level22Tasks/GuardEastRunner:AIBehaviors.currentStateName"] == "Help";
        fled |= s["Level22Tasks/GuardEastRunner:AIBehaviors.currentStateName"] == "Flee";
    }
    EXPECT_TRUE(called && came) << "the caller brought the other over";
    EXPECT_TRUE(fled) << "and that one ran when hurt";
    EXPECT_TRUE(logLinesWith(r.result, "with attack state named 'Shoot'") > 0) << "the crossbowman shot";
    EXPECT_TRUE(samples[0]["Keep/YardCrateWest:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(r.result["final"]["Keep/YardCrateWest:GameObject.activeSelf"].is_null())
        << "the crates in the way broke";
}

}  // namespace
}  // namespace stin::test
