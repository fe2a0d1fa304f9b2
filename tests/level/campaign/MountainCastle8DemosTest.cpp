#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "RouteSamples.h"

namespace stin::test {
namespace {

constexpr const char* kScene = "8_Mountain Castle";
// The fifteenth level fights the terrace patrol, climbs the curtain wall, cuts down the archer on the wall
// walk and jumps down onto the straw in the west ward, fights its guard, hangs along the north cliff
// across the gorge and along the east cliff across the side gorge, and climbs the keep rock; its barrel
// by the two bank guards and their archer goes off to an arrow. The sixteenth, against the clock, climbs
// the curtain wall and the east tower, cuts down the archer on the tower's top, jumps from it onto the
// straw on the east bank, sets off the barrel among three guards and an archer, hangs across the side
// gorge above the keep-foot patrol that waits for it and runs once wounded, and climbs the keep rock to
// the postern. Enemies have 140 health here.
TEST(MountainCastle8Demos, each_level_plays_to_its_end_by_its_climbs_and_stores_its_stars_and_time) {
    struct Case {
        LevelDemo demo;
        int walls, traverses;
        float jumpFrom;  // height of the top the hero jumps down from onto the straw
    };
    for (const Case& c : {Case{{"demos/level15.json", 15, 3, 140, 6, {4}}, 2, 2, 8.0f},
                          Case{{"demos/level16.json", 16, 3, 140, 6, {4}}, 3, 1, 16.0f}}) {
        SCOPED_TRACE(c.demo.file);
        const ScenarioResult r = expectPlayedToItsEnd(c.demo);
        const Json& samples = r.result["samples"];
        const Climbs climbs = climbsOf(samples);
        EXPECT_EQ(c.walls, climbs.walls);
        EXPECT_EQ(c.traverses, climbs.traverses);
        float top = -1e9f;
        bool softLanding = false;
        for (const Json& s : samples) {
            if (std::abs(heroAt(s, 1) - c.jumpFrom) < 0.1f && s[kClimbState].get<int>() != kWallClimb) top = heroAt(s, 2);
            softLanding |= top > -1e9f && s["#Player:HeroAnim.dontDie"].get<bool>() && heroAt(s, 1) < -1.0f;
        }
        EXPECT_TRUE(softLanding) << "from the top onto the straw";
        if (c.demo.level == 16) {
            constexpr const char* kFoot = "Level16Tasks/GuardKeepFoot:AIBehaviors.currentStateName";
            bool fled = false;
            for (const Json& s : samples) fled |= s[kFoot] == "Flee";
            EXPECT_TRUE(fled) << "the keep-foot guard runs once wounded";
            EXPECT_EQ("Flee", r.result["final"][kFoot]) << "and lives: the hero climbs on without it";
        }
    }
}

// One arrow into the red barrel on its crate kills every enemy around it at once: two guards and the
// archer on its rock on the fifteenth level's bank, three guards and the archer on the sixteenth's.
TEST(MountainCastle8Demos, one_arrow_into_the_barrel_kills_the_whole_group_beside_it) {
    struct Case {
        const char* file;
        std::vector<std::string> guards;
    };
    for (const Case& c : {Case{"demos/level15.json", {"Level15Tasks/GuardBankWest", "Level15Tasks/GuardBankEast",
                                                      "Level15Tasks/ArcherBank"}},
                          Case{"demos/level16.json", {"Level16Tasks/GuardBankWest", "Level16Tasks/GuardBankNorth",
                                                      "Level16Tasks/GuardBankSouth", "Level16Tasks/ArcherBank"}}}) {
        SCOPED_TRACE(c.file);
        const ScenarioResult r = ScenarioRunner::runFile(Content::path(c.file));
        ASSERT_EQ(0, r.exitCode) << r.error;
        const auto health = [&](const Json& s, const std::string& g) {
            const Json& v = s[g + ":AIBehaviors.health"];
            return v.is_null() ? 0.0f : v.get<float>();
        };
        const Json* before = nullptr;
        const Json* blast = nullptr;
        for (const Json& s : r.result["samples"]) {
            if (health(s, c.guards.front()) > 0.0f) {
                before = &s;
            } else if (!s[c.guards.front() + ":AIBehaviors.health"].is_null()) {
                blast = &s;
                break;
            }
        }
        ASSERT_NE(nullptr, before);
        ASSERT_NE(nullptr, blast) << "the group never died";
        for (const std::string& g : c.guards) {
            EXPECT_FLOAT_EQ(140.0f, health(*before, g)) << g << " untouched until the blast";
            EXPECT_LE(health(*blast, g), 0.0f) << g << " in the same blast";
        }
        EXPECT_EQ((*before)["#Player:HeroAnim.zivoty"], (*blast)["#Player:HeroAnim.zivoty"]) << "out of its reach";
    }
}

// The wall walk's parapet over the east bank keeps the hero on the wall: the way down from there is by
// the east tower and its straw. West of the parapet, over the ward, the same walk goes over the edge.
TEST(MountainCastle8Demos, the_parapet_keeps_the_hero_on_the_wall_walk_above_the_east_bank) {
    struct Case {
        float x;
        bool staysUp;
    };
    for (const Case& c : {Case{9.0f, true}, Case{11.0f, true}, Case{-3.0f, false}}) {
        SCOPED_TRACE(c.x);
        LevelScenario s(5.0, LevelScenario::k60Fps, kScene);
        s.store("level", intValue(16));
        s.watch(kHeroPos);
        s.set(0.2, kHeroPos, Json{c.x, 8, 12.8});
        s.hold("W", 0.6, 3.0);
        s.run();
        EXPECT_EQ(c.staysUp, heroAt(s.samples.back(), 1) > 7.9f) << heroAt(s.samples.back(), 1);
    }
}

}  // namespace
}  // namespace stin::test
