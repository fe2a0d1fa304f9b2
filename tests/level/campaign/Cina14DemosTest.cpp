#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "platform/scene/Content.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

constexpr const char* kPos = "#Player:Transform.position";
constexpr const char* kHealth = "#Player:HeroAnim.zivoty";

float at(const Json& s, int axis) { return s[kPos][axis].get<float>(); }
std::string state(const Json& s, const std::string& enemy) {
    const Json& v = s[enemy + ":AIBehaviors.currentStateName"];
    return v.is_null() ? "" : v.get<std::string>();
}
bool dead(const Json& s, const std::string& enemy) {
    const Json& v = s[enemy + ":AIBehaviors.health"];
    return v.is_null() || v.get<float>() <= 0.0f;
}

// By the city wall and the pagoda lane. The twenty-seventh level blows up the street's barrel as the caller
// and the ally it called reach it, climbs two edges onto the wall, blows up the wall walk's barrel by its two
// guards, vaults the cross wall, jumps the first breach, fights its guard and balances over the second to the
// gate tower. The twenty-eighth takes the pagoda lane against the clock: the lane's barrel gets the caller and
// both guards it called, a wall climbed onto a shed, two jumps between roofs, a ridge beam and the court's guard
// fought until it runs. Enemies have 2.4 times their health here (240).
TEST(Cina14Demos, each_level_plays_to_its_end_by_the_wall_or_the_pagoda_lane_and_stores_its_stars_and_time) {
    struct Case {
        LevelDemo demo;
        HeroClimb::ClimbState climb;  // how the hero gets up from the street: from edge to edge, or a hop up a wall
        bool vaults;
    };
    const Case cases[] = {
        {{"demos/level27.json", 27, 3, 240, 5, {1, 4, 6}}, HeroClimb::ClimbState::Climb, true},
        {{"demos/level28.json", 28, 2, 240, 3, {1, 4, 6}}, HeroClimb::ClimbState::WallJump, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo.file);
        const ScenarioResult r = expectPlayedToItsEnd(c.demo);
        std::set<int> climbs;
        for (const Json& s : r.result["samples"]) climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        EXPECT_TRUE(climbs.count(static_cast<int>(c.climb)));
        EXPECT_EQ(c.vaults, climbs.count(static_cast<int>(HeroClimb::ClimbState::LedgeJump)) == 1);
    }
}

// The guard at the wall's foot sees the hero coming and calls for help before it chases him: the guard in the
// side court, which never saw him, runs to it, and the barrel between them and the hero gets both.
TEST(Cina14Demos, the_wall_foot_guard_calls_the_side_court_guard_and_the_street_barrel_gets_both) {
    const std::string caller = "Level27Tasks/GuardWallFoot", ally = "Level27Tasks/GuardSideCourt";
    const ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/level27.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    bool called = false, helped = false;
    for (const Json& s : r.result["samples"]) {
        called |= state(s, caller) == "GetHelp";
        if (called) helped |= state(s, ally) == "Help";
        if (dead(s, caller)) {
            EXPECT_TRUE(called && helped) << "the ally came before the blast";
            EXPECT_TRUE(dead(s, ally)) << "in the same blast";
            EXPECT_FALSE(s["Explosion:Transform.position"].is_null());
            EXPECT_EQ(100, s[kHealth].get<int>()) << "the hero shot it from outside the blast";
            return;
        }
        EXPECT_FALSE(helped && state(s, ally) == "Idle") << "the ally does not settle back before the blast";
    }
    FAIL() << "the caller never died";
}

// On the wall walk, with every guard near him dead or not yet aware of him, only the archer on the roof
// beside the wall can hurt the hero: its bolt does, while he stands to shoot the wall walk's barrel.
TEST(Cina14Demos, the_archer_on_the_roof_beside_the_wall_hurts_the_hero_on_the_wall_walk) {
    const ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/level27.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    int before = -1;
    for (const Json& s : r.result["samples"]) {
        const int health = s[kHealth].get<int>();
        const bool onWall = at(s, 1) > 5.0f && at(s, 2) < 45.0f;
        if (onWall && before > health) {
            EXPECT_TRUE(dead(s, "Level27Tasks/GuardWallFoot") && dead(s, "Level27Tasks/GuardSideCourt"));
            for (const char* guard : {"Level27Tasks/GuardBarrelWest", "Level27Tasks/GuardBarrelEast"})
                EXPECT_EQ("Idle", state(s, guard)) << guard << " had not seen him";
            EXPECT_FALSE(s["BoltBlast:Transform.position"].is_null()) << "a bolt burst";
            EXPECT_EQ(90, health) << "the bolt's 10";
            return;
        }
        before = health;
    }
    FAIL() << "the hero was never hurt on the wall walk";
}

// The court guard fights the hero until its health falls to 40 and then runs from him, and he lets it go.
TEST(Cina14Demos, the_court_guard_runs_once_hurt_down_to_its_threshold_and_lives) {
    const std::string guard = "Level28Tasks/GuardCourt";
    const ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/level28.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    bool fought = false, fled = false;
    for (const Json& s : r.result["samples"]) {
        fought |= state(s, guard) == "Attack";
        if (state(s, guard) == "Flee" && !fled) {
            fled = true;
            EXPECT_TRUE(fought);
            EXPECT_LE(s[guard + ":AIBehaviors.health"].get<float>(), 40.0f);
        }
        if (fled) {
            EXPECT_EQ("Flee", state(s, guard)) << "it does not turn back";
        }
    }
    EXPECT_TRUE(fled);
    EXPECT_FALSE(dead(r.result["final"], guard));
}

}  // namespace
}  // namespace stin::test
