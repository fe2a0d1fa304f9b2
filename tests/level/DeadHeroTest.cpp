// Death is final until the level restarts: a dead hero lies where it fell and
// nothing of the level reacts to it any more.
#include <gtest/gtest.h>

#include "LevelScenario.h"

namespace stin::test {
namespace {

constexpr const char *kFinished = "#gui:guiskript.finished";
constexpr const char *kGold = "#Player:HeroAnim.Gold";

class DeadHeroAt : public ::testing::TestWithParam<double> {};

// Killed beside the level's end, then W and E held, carried into the end volume
// and onto a coin; with the ragdoll and without it, when the hero stays on its
// feet.
TEST_P(DeadHeroAt,
       lies_takes_no_input_and_no_level_end_or_pickup_reacts_to_it) {
  for (bool ragdoll : {true, false}) {
    SCOPED_TRACE(ragdoll ? "ragdoll" : "no ragdoll");
    LevelScenario s(2.2, GetParam(), LevelScenario::testScene("pickups.json"));
    s.set(0.05, "#Player:HeroPhysic.useRagdoll", ragdoll);
    s.store("level", intValue(3));
    s.watch(kFinished)
        .watch(kGold)
        .watch("time")
        .watch(HeroScenario::kPosition)
        .watch("#Player:HeroPhysic.isRagdoll")
        .watch("#Player:HeroAnim.deady")
        .watch("Gold:GameObject.activeSelf")
        .watch("#Player:HeroMotor.canMove");
    s.set(0.1, HeroScenario::kPosition, Json{-30, 0, 20});
    s.call(0.3, "#Player:HeroAnim.deadState");
    s.hold("W", 0.4, 2.2).hold("E", 0.4, 2.2);
    s.set(1.0, HeroScenario::kPosition, Json{-30, 0.3, 25})
        .set(1.5, HeroScenario::kPosition, Json{-20, 0.3, 10});
    s.run();
    const Json &lying = s.frameAt(0.9);
    EXPECT_TRUE(lying["#Player:HeroAnim.deady"].get<bool>());
    EXPECT_EQ(ragdoll, lying["#Player:HeroPhysic.isRagdoll"].get<bool>());
    EXPECT_FALSE(lying["#Player:HeroMotor.canMove"].get<bool>());
    EXPECT_NEAR(20.0f, lying[HeroScenario::kPosition][2].get<float>(), 0.6f)
        << "W moves it nowhere";
    for (const Json &f : s.samples) {
      if (f["time"].get<double>() < 0.35)
        continue;
      EXPECT_FALSE(f[kFinished].get<bool>()) << "at " << f["time"];
      EXPECT_EQ(ragdoll, f["#Player:HeroPhysic.isRagdoll"].get<bool>())
          << "it never gets up, at " << f["time"];
    }
    EXPECT_NEAR(10.0f, s.frameAt(1.8)[HeroScenario::kPosition][2].get<float>(),
                0.6f)
        << "it was carried onto the coin";
    EXPECT_EQ(0, s.samples.back()[kGold].get<int>());
    EXPECT_TRUE(s.samples.back()["Gold:GameObject.activeSelf"].get<bool>());
  }
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, DeadHeroAt,
                         LevelScenario::timingFrameTimes(),
                         LevelScenario::timingName);

} // namespace
} // namespace stin::test
