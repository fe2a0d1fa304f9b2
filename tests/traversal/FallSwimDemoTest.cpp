#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {
namespace {

// The demo as it ships, at its own frame rate and at two others: the hero walks up the ramp onto the
// tower, walks off it and dies as a ragdoll, the death screen's restart brings it back, and it walks into
// the pool, swims, dives, comes up (the underwater tint on and off again), swims back and climbs out.
class FallSwimDemo : public testing::TestWithParam<double> {};

TEST_P(FallSwimDemo, dies_off_the_tower_restarts_then_swims_dives_surfaces_and_climbs_out_of_the_pool) {
    const std::string file = Content::path("demos/fall_swim.json");
    Json scenario;
    ASSERT_TRUE(SceneLoader::readJson(file, scenario));
    scenario["frame_dt"] = GetParam();
    scenario["sample_every"] = 1;
    ScenarioResult r = ScenarioRunner::run(scenario, file);
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();

    const Json& samples = r.result["samples"];
    auto y = [](const Json& s) { return s["#Player:Transform.position"][1].get<float>(); };
    auto z = [](const Json& s) { return s["#Player:Transform.position"][2].get<float>(); };
    auto flag = [](const Json& s, const char* path) { return s[path].get<bool>(); };

    // The first life: up on the tower, off it, a ragdoll that never gets up, the death screen 1 s later.
    std::size_t i = 0;
    float highest = 0;
    for (; i < samples.size() && !flag(samples[i], "#Player:HeroPhysic.isRagdoll"); ++i) highest = std::max(highest, y(samples[i]));
    ASSERT_LT(i, samples.size()) << "the fall never made a ragdoll";
    EXPECT_GT(highest, 11.9f) << "the tower's top is 12 m up";
    const double fell = samples[i]["time"].get<double>();
    for (; i < samples.size() && !flag(samples[i], "HUD/Canvas/DeathScreen:GameObject.activeSelf"); ++i)
        EXPECT_TRUE(flag(samples[i], "#Player:HeroPhysic.isRagdoll")) << "it lies until the death screen";
    ASSERT_LT(i, samples.size()) << "no death screen";
    EXPECT_NEAR(1.0, samples[i]["time"].get<double>() - fell, 0.05) << "the death screen comes 1 s after the fall";
    EXPECT_TRUE(flag(samples[i], "#Player:HeroPhysic.ddead"));
    for (; i < samples.size() && flag(samples[i], "HUD/Canvas/DeathScreen:GameObject.activeSelf"); ++i) {
        EXPECT_EQ(0.0f, samples[i]["timeScale"].get<float>());
        EXPECT_TRUE(flag(samples[i], "#Player:HeroPhysic.isRagdoll")) << "the dead never get up";
    }

    // Restarted: a new hero at the start, alive.
    ASSERT_LT(i, samples.size()) << "the restart never came";
    EXPECT_EQ(1.0f, samples[i]["timeScale"].get<float>());
    EXPECT_FALSE(flag(samples[i], "#Player:HeroPhysic.ddead"));
    EXPECT_FALSE(flag(samples[i], "#Player:HeroPhysic.isRagdoll"));
    EXPECT_NEAR(0.0f, z(samples[i]), 0.05f);

    // In the pool: it swims at the float depth, dives below it with the view turned steeply down, and the
    // picture is grey while the camera is under and clear again once it is up, all before it climbs out.
    for (; i < samples.size() && !flag(samples[i], "#Player:HeroSwim.isSwimming"); ++i) {}
    ASSERT_LT(i, samples.size()) << "it never reached the water";
    bool dived = false, tinted = false, clearedAfterTint = false, floated = false;
    for (; i < samples.size() && flag(samples[i], "#Player:HeroSwim.isSwimming"); ++i) {
        const Json& s = samples[i];
        EXPECT_FALSE(flag(s, "#Player:HeroMotor.canMove")) << "the motor lets go in water";
        floated |= std::abs(y(s) - 1.0f) < 0.05f;
        dived |= s["#Player:HeroSwim.diveAngle"].get<float>() > 140.0f && y(s) < 0.6f;
        const bool grey = flag(s, "Main Camera:DesaturationEffect.enabled");
        tinted |= grey;
        clearedAfterTint |= tinted && !grey;
    }
    EXPECT_TRUE(floated) << "1.6 below the surface at 2.6";
    EXPECT_TRUE(dived);
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(clearedAfterTint);
    ASSERT_LT(i, samples.size()) << "it never left the water";
    EXPECT_TRUE(flag(samples[i], "#Player:HeroMotor.canMove"));

    // Out over the pool's wall and down the ramp onto the ground, on its feet.
    const Json& end = r.result["final"];
    EXPECT_FALSE(end["#Player:HeroSwim.isSwimming"].get<bool>());
    EXPECT_TRUE(end["#Player:HeroMotor.grounded"].get<bool>());
    EXPECT_NEAR(0.0f, end["#Player:Transform.position"][1].get<float>(), 0.05f);
    EXPECT_LT(end["#Player:Transform.position"][2].get<float>(), 39.0f) << "past the foot of the ramp out";
    EXPECT_FALSE(end["Main Camera:DesaturationEffect.enabled"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(HeroBody, FallSwimDemo, testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0),
                         [](const testing::TestParamInfo<double>& i) {
                             return std::to_string(static_cast<int>(1.0 / i.param + 0.5)) + "fps";
                         });

}  // namespace
}  // namespace stin::test
