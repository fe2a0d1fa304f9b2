#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "traversal/HeroClimb.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

constexpr const char* kPos = "#Player:Transform.position";
constexpr const char* kHealth = "#Player:HeroAnim.zivoty";
constexpr const char* kState = "#Player:HeroAnim.mainState";

float at(const Json& s, int axis) { return s[kPos][axis].get<float>(); }

// Landed within a straw bed's volume below `below` and lived: the drop there is a killing one elsewhere.
bool landedSoftly(const Json& samples, float below) {
    for (const Json& s : samples)
        if (s["#Player:HeroAnim.dontDie"].get<bool>() && at(s, 1) < below && s[kHealth].get<int>() > 0) return true;
    return false;
}

// The keep: the twenty-third level balances over the west rope, cuts down the terrace guard while the
// runner flees, scales the keep's face (its edge, round the corner onto the buttress, under the overhang,
// up the face and over the roof's lip), breaks through the crates on the roof, walks the rope strung
// twelve up to the watchtower and drops into the court onto the straw, rolling out of it for the door
// under the crossbowman. Guards have 200 health here.
TEST(MountainCastle12Demos, the_twenty_third_level_scales_the_keep_walks_the_sky_rope_and_drops_into_the_court) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level23.json", 23, 3, 200, 1, {6, 4, 2, 9}});
    const Json& samples = r.result["samples"];
    std::set<int> climbs;
    bool skyRope = false;
    for (const Json& s : samples) {
        climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        skyRope |= s[kState].get<int>() == 6 && at(s, 1) > 12.0f;
    }
    for (HeroClimb::ClimbState needed : {HeroClimb::ClimbState::Edge, HeroClimb::ClimbState::Corner,
                                         HeroClimb::ClimbState::Overhang, HeroClimb::ClimbState::Top})
        EXPECT_TRUE(climbs.count(static_cast<int>(needed))) << "climb state " << static_cast<int>(needed);
    EXPECT_TRUE(skyRope) << "balanced on the rope between the keep's roof and the watchtower";
    EXPECT_TRUE(landedSoftly(samples, 3.0f)) << "twelve down into the court";
    EXPECT_TRUE(everSeen(r, "Level23Tasks/GuardRunner:AIBehaviors.currentStateName", "Flee"));
    EXPECT_TRUE(samples[0]["Level23Tasks/RoofCrateSouth:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(r.result["final"]["Level23Tasks/RoofCrateSouth:GameObject.activeSelf"].is_null()) << "broken through";
}

// The finale, against the clock: over the east rope, one arrow into the red barrel at the guard post
// while its caller has brought the watch over, which takes all three in the blast; up the court wall
// as a wall and over its top, down onto the straw, a roll into the court guard, who runs when hurt, and
// through the crates at the north door while the crossbowman's bolts burst about the hero.
TEST(MountainCastle12Demos, the_twenty_fourth_level_blows_up_the_called_guard_post_and_fights_under_the_crossbow) {
    const ScenarioResult r = expectPlayedToItsEnd({"demos/level24.json", 24, 3, 200, 3, {6, 4, 2, 9}});
    const Json& samples = r.result["samples"];
    EXPECT_TRUE(everSeen(r, "Level24Tasks/GuardPost:AIBehaviors.currentStateName", "GetHelp")) << "the caller called";
    EXPECT_TRUE(everSeen(r, "Level24Tasks/GuardWatch:AIBehaviors.currentStateName", "Help")) << "and the watch came";
    // The sample in which the barrel is gone finds both of them dead.
    const Json* blast = nullptr;
    for (const Json& s : samples)
        if (!blast && s["Level24Tasks/PostBarrel:GameObject.activeSelf"].is_null()) blast = &s;
    ASSERT_NE(nullptr, blast) << "the barrel went up";
    EXPECT_EQ("Dead", (*blast)["Level24Tasks/GuardPost:AIBehaviors.currentStateName"]);
    EXPECT_EQ("Dead", (*blast)["Level24Tasks/GuardWatch:AIBehaviors.currentStateName"]);
    EXPECT_TRUE(landedSoftly(samples, 3.0f)) << "seven down off the court wall";
    EXPECT_TRUE(everSeen(r, "Level24Tasks/GuardCourt:AIBehaviors.currentStateName", "Flee"));
    // With the court guard running, the only harm left is a bolt's burst, which takes more than a blow.
    bool burst = false;
    int last = samples[0][kHealth].get<int>();
    for (const Json& s : samples) {
        const int now = s[kHealth].get<int>();
        burst |= s["Level24Tasks/GuardCourt:AIBehaviors.currentStateName"] == "Flee" && last - now >= 10;
        last = now;
    }
    EXPECT_TRUE(burst) << "a bolt burst beside the hero and hurt it";
    EXPECT_TRUE(samples[0]["Level24Tasks/DoorCrateWest:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(r.result["final"]["Level24Tasks/DoorCrateWest:GameObject.activeSelf"].is_null());
}

}  // namespace
}  // namespace stin::test
