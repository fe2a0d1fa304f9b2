#include <gtest/gtest.h>

#include <string>

#include "BlastReceiver.h"
#include "platform/app/Engine.h"
#include "platform/app/ScenarioPlay.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {
namespace {

const char* const kEnemies[] = {"Enemy Left", "Enemy Right"};

struct Seen {
    double barrelBroken = -1, vaseBroken = -1, exploded = -1;
    float heroZAtVase = 0;
    float debrisHighest = 0, debrisTravel = 0;
};

class DestructionDemo : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(FrameRates, DestructionDemo, ::testing::Values(1.0 / 60, 1.0 / 30, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             return i.param == 1.0 / 60 ? std::string("At60Fps")
                                                        : i.param == 1.0 / 30 ? "At30Fps" : "At144Fps";
                         });

// The demo with input only: the hero runs through a barrel, shoots the vase on its pedestal from five
// metres off, pitches the view down a little and shoots the red barrel between the two guards. The
// guards are heard by a receiver of their own here, as the blast reaches them.
TEST_P(DestructionDemo, breaks_a_barrel_shoots_a_vase_and_blows_up_the_red_barrel_by_the_two_guards) {
    const std::string file = Content::path("demos/destruction.json");
    Json demo;
    ASSERT_TRUE(SceneLoader::readJson(file, demo));
    demo["frame_dt"] = GetParam();
    Scenario scenario;
    ASSERT_TRUE(Scenario::parse(demo, file, scenario));
    ScenarioPlay play(std::move(scenario));
    Engine engine(EngineOptions{});
    ASSERT_TRUE(play.start(engine));
    World& world = engine.world();
    const double dt = play.scenario().frameDt;
    Seen seen;
    Ref<GameObject> barrel, vase, bomb, stave;
    Vector3 staveStart;
    BlastReceiver* heard[2] = {};
    for (long f = 1; f <= play.scenario().frames(); ++f) {
        play.frame(engine, f, [&] { world.frame(dt); });
        if (f == 1) {
            barrel = world.findPath("Yard/Barrel");
            vase = world.findPath("Yard/Vase");
            bomb = world.findPath("Yard/ExplosiveBarrel");
            stave = world.findPath("Yard/Debris/Stave1");
            ASSERT_TRUE(barrel && vase && bomb && stave);
            staveStart = stave->transform().position();
            for (int i = 0; i < 2; ++i) heard[i] = world.find(kEnemies[i])->addComponent<BlastReceiver>();
        }
        GameObject* hero = world.findWithTag("Player");
        ASSERT_TRUE(hero);
        if (!barrel && seen.barrelBroken < 0) seen.barrelBroken = Time::time;
        if (!vase && seen.vaseBroken < 0) {
            seen.vaseBroken = Time::time;
            seen.heroZAtVase = hero->transform().position().z;
        }
        if (!bomb && seen.exploded < 0) seen.exploded = Time::time;
        if (stave) {
            seen.debrisHighest = std::max(seen.debrisHighest, stave->transform().position().y);
            seen.debrisTravel = Vector3::distance(stave->transform().position(), staveStart);
        }
    }
    Json result = play.result(engine);
    for (const Json& line : result["log"]) EXPECT_NE("error", line["level"]) << line.dump();

    EXPECT_GT(seen.barrelBroken, 0.5) << "the hero ran into it";
    EXPECT_LT(seen.barrelBroken, 2.0);
    EXPECT_TRUE(world.find("BarrelBroken")) << "and left its pieces";
    EXPECT_GT(seen.vaseBroken, 6.3) << "the first arrow leaves 1.33 s after the draw began at 5 s";
    EXPECT_LT(seen.vaseBroken, 8.0);
    EXPECT_LT(seen.heroZAtVase, 8.0f) << "shot from afar, not touched: the vase stood at 13";
    EXPECT_TRUE(world.find("VaseBroken"));
    EXPECT_GT(seen.exploded, 10.3);
    EXPECT_LT(seen.exploded, 13.0);
    GameObject* blast = world.find("Explosion");
    ASSERT_TRUE(blast) << "the blast stays its five seconds";
    EXPECT_NEAR(0, Vector3::distance(blast->transform().position(), {0, 1.5f, 24}), 1e-4f);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::vector<float>{150}, heard[i]->utok) << kEnemies[i] << ": one collider in reach, one utok";
    EXPECT_EQ(100, result["final"]["#Player:HeroAnim.zivoty"]) << "the hero stood out of its reach";
    EXPECT_EQ(3, result["final"]["#Player:HeroAnim.celkemSipy"]) << "five picked up, two shot";
    EXPECT_GT(seen.debrisHighest, 1.0f) << "the pile by the barrel was thrown up";
    EXPECT_GT(seen.debrisTravel, 2.0f);
}

}  // namespace
}  // namespace stin::test
