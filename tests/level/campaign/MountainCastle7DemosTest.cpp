#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "RouteSamples.h"

namespace stin::test {
namespace {

constexpr const char* kScene = "7_Mountain Castle";

// The stretch of the cliff face the hero hung along from an edge high over the chasm (z 30 to 35); the wall
// tops' edges, lower down, are left out.
struct Traverse {
    float from = 1e9f, to = -1e9f;
};

Traverse traverseOf(const Json& samples) {
    Traverse t;
    for (const Json& s : samples) {
        if (s[kClimbState].get<int>() != kEdgeHang || heroAt(s, 1) < 5.5f || heroAt(s, 1) > 7.0f) continue;
        t.from = std::min(t.from, heroAt(s, 2));
        t.to = std::max(t.to, heroAt(s, 2));
    }
    return t;
}

// Both levels climb the lower cliff and the fortress wall as walls, hang from an edge across the chasm and
// jump down from the wall top onto straw. The thirteenth kills the plateau's patrol, sets off the red
// barrel on a crate by two guards and the archer on the rock beside them with an arrow, and fights the
// court guard; the fourteenth goes by the east cliff's edge behind the falls against the clock, fighting
// the ledge patrol and the court guard and running past the keep archer's bolts. Enemies have 120 health
// here.
TEST(MountainCastle7Demos, each_level_plays_to_its_end_by_its_climbs_and_stores_its_stars_and_time) {
    for (const LevelDemo& demo : {LevelDemo{"demos/level13.json", 13, 3, 120, 5, {4}},
                                  LevelDemo{"demos/level14.json", 14, 3, 120, 2, {4}}}) {
        SCOPED_TRACE(demo.file);
        const ScenarioResult r = expectPlayedToItsEnd(demo);
        const Json& samples = r.result["samples"];
        const Climbs climbs = climbsOf(samples);
        EXPECT_EQ(2, climbs.walls) << "the lower cliff and the fortress wall";
        EXPECT_EQ(1, climbs.traverses);
        bool softLanding = false;
        for (const Json& s : samples) {
            // In the straw's volume on the way down from the wall top to the court.
            softLanding |= s["#Player:HeroAnim.dontDie"].get<bool>() && heroAt(s, 2) > 60.0f && heroAt(s, 1) > 3.2f;
        }
        EXPECT_TRUE(softLanding) << "landed on the straw";
        const Traverse t = traverseOf(samples);
        EXPECT_LT(t.from, 30.0f) << "hung from the edge from the near side of the chasm";
        EXPECT_GT(t.to, 35.0f) << "to its far side";
        if (demo.level == 14) {
            int shots = 0;
            for (const Json& line : r.result["log"])
                shots += line["text"].get<std::string>().starts_with("Attacked target '_Ninja' with attack state named 'Shoot'");
            EXPECT_GE(shots, 1) << "the keep archer shoots at the hero crossing the court";
        }
    }
}

// The arrow sets off the red barrel: both guards beside it and the archer on its rock die in the same
// blast, and the hero, more than the blast's 5 m away, keeps its health.
TEST(MountainCastle7Demos, the_arrow_sets_off_the_barrel_that_kills_the_guards_and_the_archer_beside_it) {
    constexpr const char* kWest = "Level13Tasks/GuardShelfWest:AIBehaviors.health";
    constexpr const char* kEast = "Level13Tasks/GuardShelfEast:AIBehaviors.health";
    constexpr const char* kArcher = "Level13Tasks/ArcherShelf:AIBehaviors.health";
    const ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/level13.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    const Json* before = nullptr;
    for (const Json& s : r.result["samples"]) {
        if (s[kWest].is_null() || s[kWest].get<float>() > 0.0f) {
            before = &s;
            continue;
        }
        ASSERT_NE(nullptr, before);
        EXPECT_FLOAT_EQ(120.0f, (*before)[kWest].get<float>()) << "untouched until the blast";
        EXPECT_FLOAT_EQ(120.0f, (*before)[kEast].get<float>());
        EXPECT_FLOAT_EQ(120.0f, (*before)[kArcher].get<float>());
        EXPECT_LE(s[kEast].get<float>(), 0.0f) << "the same blast";
        EXPECT_LE(s[kArcher].get<float>(), 0.0f);
        EXPECT_EQ((*before)["#Player:HeroAnim.zivoty"], s["#Player:HeroAnim.zivoty"]);
        EXPECT_LT(heroAt(s, 2), 50.0f - 5.0f) << "shot from outside the blast";
        return;
    }
    FAIL() << "the shelf guards never died";
}

// Off the fortress wall's top into the court, 10 m down: over the straw the hero gets up again, beside it
// the fall kills, at any frame rate.
class MountainCastle7Jump : public testing::TestWithParam<double> {};

TEST_P(MountainCastle7Jump, the_jump_down_from_the_fortress_wall_is_survived_only_onto_the_straw) {
    struct Case {
        float x;
        bool survives;
    };
    for (const Case& c : {Case{-4.5f, true}, Case{6.5f, true}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.x);
        LevelScenario s(7.0, GetParam(), kScene);
        s.store("level", intValue(14));
        s.watch(kHeroPos).watch("#Player:HeroPhysic.ddead").watch("#Player:HeroPhysic.isRagdoll");
        s.set(0.2, kHeroPos, Json{c.x, 13, 58.8});
        s.hold("W", 0.6, 1.6);
        s.run();
        const Json& end = s.samples.back();
        EXPECT_LT(heroAt(end, 1), 6.0f) << "down in the court";
        EXPECT_EQ(!c.survives, end["#Player:HeroPhysic.ddead"].get<bool>());
        EXPECT_EQ(!c.survives, end["#Player:HeroPhysic.isRagdoll"].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MountainCastle7Jump,
                         testing::Values(LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) { return LevelScenario::timingName(i); });

}  // namespace
}  // namespace stin::test
