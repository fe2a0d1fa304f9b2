#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

constexpr const char* kClimb = "#Player:HeroClimb.climbState";
constexpr const char* kPos = "#Player:Transform.position";

int climbOf(HeroClimb::ClimbState s) { return static_cast<int>(s); }

std::set<int> climbStates(const Json& samples) {
    std::set<int> seen;
    for (const Json& s : samples) seen.insert(s[kClimb].get<int>());
    return seen;
}

// The roofs stand 3.2 and 4.5 m above the street: the hero is up there only by a climb.
bool reachedRoofHeight(const Json& samples, float height, float fromZ) {
    for (const Json& s : samples)
        if (s[kPos][1].get<float>() > height - 0.05f && s[kPos][2].get<float>() > fromZ) return true;
    return false;
}

// The first quarter of the walled city. The twenty-fifth level shoots the red barrel on a crate amid the alley's
// two guards, fights the square's guard, climbs a house wall onto the roofs, jumps the gap between two of them,
// balances over a ridge beam and vaults the parapet to the city wall. The twenty-sixth takes the east lane
// against the clock: its barrel, the lane's guard that runs when hurt, an edge climbed and pulled up from, the
// gap and the lane's ridge beam. Enemies have 2.2 times their health here (220).
TEST(Cina13Demos, each_level_plays_to_its_end_over_the_roofs_and_stores_its_stars_and_time) {
    struct Case {
        LevelDemo demo;
        HeroClimb::ClimbState climbOnto;  // how the hero gets onto the first roof
        float roofHeight;
        bool vaults;
    };
    const Case cases[] = {
        {{"demos/level25.json", 25, 3, 220, 3, {1, 4, 6}}, HeroClimb::ClimbState::WallClimb, 4.5f, true},
        {{"demos/level26.json", 26, 2, 220, 2, {1, 4, 6}}, HeroClimb::ClimbState::Edge, 3.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo.file);
        const ScenarioResult r = expectPlayedToItsEnd(c.demo);
        const Json& samples = r.result["samples"];
        const std::set<int> climbs = climbStates(samples);
        EXPECT_TRUE(climbs.count(climbOf(c.climbOnto))) << "the way onto the roofs";
        EXPECT_TRUE(climbs.count(climbOf(HeroClimb::ClimbState::Top))) << "pulled up onto the first roof";
        EXPECT_EQ(c.vaults, climbs.count(climbOf(HeroClimb::ClimbState::LedgeJump)) == 1) << "the parapet's vault";
        EXPECT_TRUE(reachedRoofHeight(samples, c.roofHeight, 60.0f)) << "still on the roofs past the ridge beam";
        bool blast = false;
        for (const Json& s : samples) blast |= !s["Explosion:Transform.position"].is_null();
        EXPECT_TRUE(blast) << "the red barrel went up";
    }
}

// The eaves archer of the east lane gives up on a hero it has lost sight of, though he is well within its
// range: dropped from the roof into the lane below its own house, the hero is out of its sight, and the
// archer that shot at him on the roof goes back to idling after its 1.5 s wait instead of reloading and
// shooting on. At any frame rate.
class EavesArcher : public testing::TestWithParam<double> {};

TEST_P(EavesArcher, that_loses_sight_of_the_hero_stops_shooting_and_idles) {
    constexpr const char* kArcher = "Level26Tasks/ArcherEaves:AIBehaviors.currentStateName";
    LevelScenario s(8.0, GetParam(), "13_Cina");
    s.store("level", intValue(26));
    s.watch(kArcher).watch(kPos);
    s.set(0.2, kPos, Json{14, 3.2, 50});  // on the lane's middle roof, 16 m before it
    s.set(3.0, kPos, Json{14, 0, 58});    // in the lane under its house, 9 m from it
    s.run();
    EXPECT_EQ("Shoot", s.frameAt(0.3)[kArcher]) << "it saw him on the roof";
    EXPECT_NE("Idle", s.frameAt(2.9)[kArcher]) << "and kept at him while he was in sight";
    for (double t = 5.0; t < 8.0; t += 0.5) EXPECT_EQ("Idle", s.frameAt(t)[kArcher]) << "given up, at " << t << " s";
}

INSTANTIATE_TEST_SUITE_P(Cina13Demos, EavesArcher, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

}  // namespace
}  // namespace stin::test
