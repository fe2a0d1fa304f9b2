// The kinds of guard a level designer places beside the plain one: the archer, the one who calls the
// others, the one who runs when hurt. Each stands before the hero in a small yard of its own.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelScenario.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

const std::string kYard = std::string(STIN_TEST_DIR) + "/enemies/scenes/kinds.json";
const char* kHealth = "#Player:HeroAnim.zivoty";

std::string stateOf(const std::string& enemy) { return enemy + ":AIBehaviors.currentStateName"; }

class EnemyKinds : public testing::TestWithParam<double> {};

// It stays on its spot and shoots bolts a breath apart; each bursts where it strikes and the burst hurts
// the hero beside it. A hero who keeps running sideways is missed.
TEST_P(EnemyKinds, an_archer_shoots_bolts_whose_bursts_hurt_a_hero_standing_still_and_miss_one_running) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "standing");
        LevelScenario s(8.0, GetParam(), kYard);
        s.show(0.0, "ArcherGroup", true);
        s.watch(kHealth).watch(stateOf("ArcherGroup/Archer")).watch("ArcherGroup/Archer:Transform.position");
        if (running) s.hold("D", 0.5, 3.5).hold("A", 3.5, 8.0);
        const ScenarioResult r = s.runReporting();
        ASSERT_EQ(0, r.exitCode) << r.error;
        for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
        const int shots = logLinesWith(r.result, "Attacked target '_Ninja' with attack state named 'Shoot'");
        EXPECT_GE(shots, 3) << "one a reload apart";
        EXPECT_LE(shots, 6);
        const int health = r.result["final"][kHealth].get<int>();
        if (running) {
            EXPECT_GE(health, 90) << "bolts aimed where it was burst behind it";
        } else {
            EXPECT_LE(health, 100 - 5 * (shots - 1)) << "each burst beside it took its share";
        }
        const Json& at = r.result["final"]["ArcherGroup/Archer:Transform.position"];
        EXPECT_NEAR(12.0f, at[2].get<float>(), 0.05f) << "it keeps its post";
    }
}

// The caller, on sight, sends the guards near it to where it stands, and only those; then it fights.
TEST_P(EnemyKinds, a_caller_brings_the_guards_within_its_call_and_the_one_who_flees_runs_when_hurt) {
    LevelScenario s(4.0, GetParam(), kYard);
    s.show(0.0, "CallerGroup", true).show(0.0, "FleeGroup", true);
    s.watch(stateOf("CallerGroup/Caller")).watch(stateOf("CallerGroup/Ally")).watch(stateOf("CallerGroup/Far"))
        .watch(stateOf("FleeGroup/Runner")).watch("FleeGroup/Runner:Transform.position");
    s.set(2.0, "FleeGroup/Runner:AIBehaviors.health", 30);
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    bool called = false, helped = false, farCame = false, fled = false;
    for (const Json& f : s.samples) {
        called |= f[stateOf("CallerGroup/Caller")] == "GetHelp";
        helped |= f[stateOf("CallerGroup/Ally")] == "Help";
        farCame |= f[stateOf("CallerGroup/Far")] == "Help";
        fled |= f[stateOf("FleeGroup/Runner")] == "Flee";
    }
    EXPECT_TRUE(called);
    EXPECT_TRUE(helped) << "12 units off, facing away";
    EXPECT_FALSE(farCame) << "22 units off: beyond the call";
    EXPECT_EQ("Follow", s.frameAt(1.5)[stateOf("CallerGroup/Caller")]) << "after the call it goes for the hero";
    EXPECT_NE("Flee", s.frameAt(1.9)[stateOf("FleeGroup/Runner")]) << "whole, it fights";
    EXPECT_TRUE(fled);
    EXPECT_GT(s.frameAt(4.0)["FleeGroup/Runner:Transform.position"][2].get<float>(),
              s.frameAt(2.1)["FleeGroup/Runner:Transform.position"][2].get<float>() + 2.0f)
        << "away from the hero";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EnemyKinds, testing::Values(LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) { return LevelScenario::timingName(i); });

}  // namespace
}  // namespace stin::test
