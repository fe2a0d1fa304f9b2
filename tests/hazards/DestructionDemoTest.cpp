/*
 * Plays the demo scenario from its JSON file at three frame rates and judges it by what is seen
 * from frame to frame. Seen and the local arrays collect moments and extremes while the loop runs,
 * and the checks after it compare them with windows of time, with positions and with the
 * scenario's own result. The references to the breakable things are taken after the first frame,
 * while they all still exist, and turn null when the objects go, which is how each event is
 * noticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "enemies/ExampleGotHitComponent.h"
#include "hazards/explosionForce.h"
#include "platform/app/Engine.h"
#include "platform/app/ScenarioPlay.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {
namespace {

const char* const kEnemies[] = {"Enemy Left", "Enemy Right"};
const Vector3 kBlastCentre{0, 1.5f, 24};  // the red barrel's effect, 1.5 above it
// The end of the test compares this radius and the centre with those of the blast the scene really
// made, so the count of colliders rests on true values.
constexpr float kBlastRadius = 5.0f;

// The enemy's colliders the blast would reach now: each is sent its own "utok".
int collidersInReach(GameObject& enemy) {
    int n = 0;
    // Triggers are included, because a blast sends its message for a trigger collider as well as
    // for a solid one.
    for (Collider* c : Physics::overlapSphere(kBlastCentre, kBlastRadius, LayerMask::all(), QueryTriggers::Collide))
        n += c->transform().isChildOf(enemy.transform()) ? 1 : 0;
    return n;
}

// A time of -1 means not seen yet. The loop writes a time only while it is negative, so the first
// frame without the object is kept, and an event that never comes fails the lower bound of its
// check.
struct Seen {
    double barrelBroken = -1, vaseBroken = -1, exploded = -1;
    float heroZAtVase = 0;
    float debrisHighest = 0, debrisTravel = 0;
};

class DestructionDemo : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(FrameRates, DestructionDemo, ::testing::Values(1.0 / 60, 1.0 / 30, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             // Comparing doubles for equality works here because the same constant
                             // expressions stand in the list of values. A rate added there needs
                             // its own name here, or it would also be called At144Fps.
                             return i.param == 1.0 / 60 ? std::string("At60Fps")
                                                        : i.param == 1.0 / 30 ? "At30Fps" : "At144Fps";
                         });

// The demo with input only: the hero runs through a barrel, shoots the vase on its pedestal from five
// metres off, pitches the view down a little and shoots the red barrel between the two guards, whose
// health this yard leaves as configured (100). The blast reaches each guard's body and hit volume, so
// each is sent "utok" 150 twice: the first kills it, the second finds it dead, and each death is paid
// once, 100 / 3.8 experience.
TEST_P(DestructionDemo, breaks_a_barrel_shoots_a_vase_and_blows_up_the_red_barrel_by_the_two_guards) {
    const std::string file = Content::path("demos/destruction.json");
    Json demo;
    ASSERT_TRUE(SceneLoader::readJson(file, demo));
    // Set before the parse, so that the scenario is built with the rate under test, whatever the
    // file gives.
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
    Ref<GameObject> enemies[2];
    int inReach[2] = {};
    float lowestHips[2] = {1e9f, 1e9f};
    for (long f = 1; f <= play.scenario().frames(); ++f) {
        play.frame(engine, f, [&] { world.frame(dt); });
        if (f == 1) {
            barrel = world.findPath("Yard/Barrel");
            vase = world.findPath("Yard/Vase");
            bomb = world.findPath("Yard/ExplosiveBarrel");
            stave = world.findPath("Yard/Debris/Stave1");
            ASSERT_TRUE(barrel && vase && bomb && stave);
            staveStart = stave->transform().position();
            for (int i = 0; i < 2; ++i) {
                enemies[i] = world.find(kEnemies[i]);
                ASSERT_TRUE(enemies[i]);
                EXPECT_EQ(100, enemies[i]->getComponent<AIBehaviors>()->health) << kEnemies[i];
                EXPECT_EQ(100, enemies[i]->getComponent<ExampleGotHitComponent>()->hp) << kEnemies[i];
            }
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(enemies[i]) << kEnemies[i] << " lies its six seconds before it goes";
            // Counted only while the barrel still stands, so the value kept is that of the last
            // frame before the blast, when the guards are not yet ragdolls.
            if (bomb) inReach[i] = collidersInReach(*enemies[i]);
            Transform* hips = enemies[i]->transform().find("Figure/hips");
            ASSERT_TRUE(hips);
            // Starts from 1e9, so the first frame's height replaces it and later ones can only
            // lower it.
            lowestHips[i] = std::min(lowestHips[i], hips->position().y);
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
            // The height keeps its maximum, while the travel is overwritten and ends as the
            // distance in the last frame that saw the stave.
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
    // The starting value 0 would pass this too; the window on vaseBroken above shows that the
    // position was really written.
    EXPECT_LT(seen.heroZAtVase, 8.0f) << "shot from afar, not touched: the vase stood at 13";
    EXPECT_TRUE(world.find("VaseBroken"));
    EXPECT_GT(seen.exploded, 10.3);
    EXPECT_LT(seen.exploded, 13.0);
    GameObject* blast = world.find("Explosion");
    ASSERT_TRUE(blast) << "the blast stays its five seconds";
    EXPECT_NEAR(0, Vector3::distance(blast->transform().position(), {0, 1.5f, 24}), 1e-4f);
    EXPECT_EQ(kBlastRadius, blast->getComponent<explosionForce>()->radius);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEnemies[i]);
        EXPECT_EQ(2, inReach[i]) << "the body's capsule and the hit volume";
        EXPECT_EQ("Dead", enemies[i]->getComponent<AIBehaviors>()->currentState()->name);
        // Only the first utok is taken from the health, which leaves -50; if the second counted as
        // well it would be -200.
        EXPECT_EQ(100 - 150, enemies[i]->getComponent<AIBehaviors>()->health) << "the second utok hit a dead body";
        EXPECT_LT(lowestHips[i], 0.5f) << "fell as a ragdoll from its hips at 1 m";
    }
    // That is about 52.63 for the two guards. Paying for every utok instead of every death would
    // double it.
    EXPECT_NEAR(2 * 100 / 3.8f, result["store"]["xp"]["float"].get<float>(), 1e-3f) << "one reward per death";
    EXPECT_EQ(100, result["final"]["#Player:HeroAnim.zivoty"]) << "the hero stood out of its reach";
    EXPECT_EQ(3, result["final"]["#Player:HeroAnim.celkemSipy"]) << "five picked up, two shot";
    EXPECT_GT(seen.debrisHighest, 1.0f) << "the pile by the barrel was thrown up";
    EXPECT_GT(seen.debrisTravel, 2.0f);
}

}  // namespace
}  // namespace stin::test
