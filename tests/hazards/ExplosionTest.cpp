/*
 * Sets off two kinds of blast in small scenes and checks what reaches whom: the utok messages and
 * throw of explosionForce, the ApplyDamage messages and push of ExplosionDamage, and the sound,
 * effect and lifetime of the blast objects. BlastReceiver keeps the messages, and floating bodies
 * show the force in their velocity. Targets are placed before the blast component is added, and
 * time must pass before messages and velocities are read, since the push shows only after a
 * physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BlastFixture.h"
#include "BlastReceiver.h"
#include "hazards/ExplosionDamage.h"
#include "hazards/explosionForce.h"
#include "hero/HeroRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

struct Blasts : BlastFixture {
    // The position is in world space even under a parent, so limbs are placed by their true
    // distance from the blast.
    GameObject* thing(const char* name, const Vector3& at, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
        o->transform().setPosition(at);
        return o;
    }
    // Until the blast has started and two physics steps have run after it.
    void settle() { until(Time::time + 0.1); }
};

TEST_F(Blasts, an_enemy_takes_utok_of_its_damage_once_for_each_of_its_colliders_within_the_radius) {
    GameObject* enemy = thing("Enemy", {3, 0, 0});
    auto* heard = enemy->addComponent<BlastReceiver>();
    // Kinematic, so that neither gravity nor the blast moves the enemy and its limbs while the
    // colliders are counted.
    enemy->addComponent<Rigidbody>()->setIsKinematic(true);
    enemy->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    thing("Hip", {3, 1, 0}, enemy)->addComponent<BoxCollider>()->setIsTrigger(true);
    // Its centre is 5.5 from the blast, the root of 9 + 1 + 20.25, and its surface 5.3, so it lies
    // outside the radius of 5.
    thing("FarHand", {3, 1, 4.5f}, enemy)->addComponent<SphereCollider>()->setRadius(0.2f);
    frame();
    thing("Blast", {0, 0, 0})->addComponent<explosionForce>();
    settle();
    EXPECT_EQ((std::vector<float>{150, 150}), heard->utok) << "the body and the hip volume; the far hand is out";
    EXPECT_TRUE(heard->applied.empty());
}

TEST_F(Blasts, bodies_are_thrown_by_85_times_the_power_from_3_below_the_centre_but_the_hero_is_only_hurt) {
    // Strength goes by the distance of the body's centre from the blast: 2 of 5 leaves 3/5. Only
    // the direction is taken from the point 3 below, so the speed is 2.04 m/s, pointing more up
    // than sideways.
    Rigidbody* crate = floating("Crate", {2, 0, 0}, 100);
    Rigidbody* hero = floating("Hero", {-2, 0, 0}, 100, "Player");
    auto* heroHeard = hero->gameObject().addComponent<BlastReceiver>();
    Rigidbody* far = floating("Far", {0, 0, 6}, 100);
    frame();
    thing("Blast", {0, 0, 0})->addComponent<explosionForce>();
    settle();
    // 17000 at 3/5 strength for one step of 0.02 s on 100 kg, along (2, 3, 0).
    expectNear(Vector3{2, 3, 0}.normalized() * (17000 * 0.6f * 0.02f / 100), crate->velocity());
    expectNear(Vector3::zero(), hero->velocity());
    EXPECT_EQ(1u, heroHeard->utok.size());
    expectNear(Vector3::zero(), far->velocity());
}

TEST(BlastOnHero, the_hero_in_the_blast_loses_its_fixed_health_per_collider_and_is_not_pushed) {
    HeroRig rig;
    rig.frame(2);
    // Read after the rig's first frames, and compared as a difference, so the test does not depend
    // on the health the hero starts with.
    const int before = rig.anim->zivoty;
    GameObject* blast = rig.world.createObject("Blast");
    blast->transform().setPosition({1, 0.5f, 1});
    blast->addComponent<explosionForce>();
    rig.until(Time::time + 0.1);
    // The loss is a fixed 5 for the one collider, not the damage carried by the message.
    EXPECT_EQ(before - 5, rig.anim->zivoty) << "one capsule";
    EXPECT_EQ(Vector3::zero(), rig.hero->getComponent<Rigidbody>()->velocity());
}

TEST_F(Blasts, the_blast_sound_is_never_the_first_of_the_list_and_takes_its_place) {
    // The sound is drawn at random, so a single seed could miss the first one by luck; twelve
    // seeds make that unlikely.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random::seed(seed);
        GameObject* o = thing("Blast", {0, 50, 0});
        AudioSource* source = o->addComponent<AudioSource>();
        source->playOnAwake = false;
        auto* blast = o->addComponent<explosionForce>();
        blast->explodeSounds = {"explosion", "explosion2", "explosion3"};
        frame();
        ASSERT_TRUE(source->clip());
        const std::string played = source->clip()->name();
        EXPECT_NE("explosion", played);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->loop);
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.0f);
        EXPECT_EQ(played, blast->explodeSounds[0]);
        // The first name must still be there exactly once: the played sound moves to the front
        // without overwriting it.
        EXPECT_EQ(1, std::count(blast->explodeSounds.begin(), blast->explodeSounds.end(), "explosion"));
        // The old blast is removed before the next seed, so each round begins with a new list and
        // a new source.
        world.destroy(o);
        frame();
    }
}

TEST_F(Blasts, a_blast_with_one_sound_plays_nothing_and_goes_after_its_wait_unless_kept) {
    GameObject* o = thing("Blast", {0, 50, 0});
    AudioSource* source = o->addComponent<AudioSource>();
    source->playOnAwake = false;
    o->addComponent<explosionForce>()->explodeSounds = {"explosion"};
    GameObject* kept = thing("Kept", {0, 50, 0});
    // Timeoff stops the blast from removing itself, so this one outlasts its neighbour, which goes
    // five seconds after it started.
    kept->addComponent<explosionForce>()->Timeoff = true;
    Ref<GameObject> blast(o), keep(kept);
    frame();
    const double started = Time::time;
    EXPECT_FALSE(source->isPlaying());
    until(started + 4.9);
    EXPECT_TRUE(blast.get());
    until(started + 5.05);
    EXPECT_FALSE(blast.get());
    EXPECT_TRUE(keep.get());
}

struct FalloffCase {
    Vector3 at;          // of a box of size 1
    float damage;        // of 100 within 5
};

class FalloffTest : public Blasts, public ::testing::WithParamInterface<FalloffCase> {};

// The damage is 100 * (1 - d / 5), where d runs to the nearest point of the unit box and not to
// its centre. A box at 3 has its face at 2.5 and takes 50; one at 5.49 has its centre out of
// reach, but its face at 4.99 still takes 0.2.
INSTANTIATE_TEST_SUITE_P(Distances, FalloffTest,
                         ::testing::Values(FalloffCase{{0.3f, 0, 0}, 100},      // the centre inside its bounds
                                           FalloffCase{{3, 0, 0}, 50},          // nearest face at 2.5
                                           FalloffCase{{0, -4.5f, 0}, 20},      // at 4
                                           FalloffCase{{3.5f, 3.5f, 0}, 15.1472f},  // corner (3, 3, 0): 3 sqrt 2
                                           FalloffCase{{0, 0, 5.49f}, 0.2f}));  // just inside the edge

TEST_P(FalloffTest, apply_damage_falls_off_from_the_nearest_point_of_the_bounds) {
    GameObject* target = thing("Target", GetParam().at);
    target->addComponent<BoxCollider>();
    // The receiver sits on the parent of the object with the collider, so the message has to reach
    // up the hierarchy. The parent stands unturned at the origin, so the target keeps its place
    // when it is attached.
    auto* heard = thing("Receiver", {0, 0, 0})->addComponent<BlastReceiver>();
    target->transform().setParent(&heard->transform());
    frame();
    thing("Blast", {0, 0, 0})->addComponent<ExplosionDamage>();
    settle();
    ASSERT_EQ(1u, heard->applied.size());
    EXPECT_NEAR(GetParam().damage, heard->applied[0], 1e-3f);
    EXPECT_TRUE(heard->utok.empty());
}

TEST(ExplosionDamageRule, the_damage_is_full_at_distance_0_and_none_from_the_radius_on) {
    // damageAt needs only the component's own values, so the rule is tested without an object or a
    // world.
    ExplosionDamage d;
    EXPECT_FLOAT_EQ(100, d.damageAt(0));
    EXPECT_FLOAT_EQ(40, d.damageAt(3));
    EXPECT_FLOAT_EQ(0, d.damageAt(5));
    EXPECT_FLOAT_EQ(0, d.damageAt(7));
    // With no radius the falloff would be 0 / 0; the centre must still get the full damage.
    d.explosionRadius = 0;
    EXPECT_FLOAT_EQ(100, d.damageAt(0));
}

TEST_F(Blasts, a_falloff_blast_pushes_every_body_in_reach_flashes_its_effect_and_goes_after_its_timeout) {
    Rigidbody* crate = floating("Crate", {3, 0, 0}, 1);
    auto* heard = crate->gameObject().addComponent<BlastReceiver>();
    GameObject* o = thing("Blast", {0, 0, 0});
    ParticleSystem* effect = o->addComponent<ParticleSystem>();
    effect->playOnAwake = false;
    // A remote blast still pushes bodies and plays its effect, and only the damage messages are
    // left out.
    o->addComponent<ExplosionDamage>()->isRemote = true;
    Ref<GameObject> blast(o);
    frame();
    const double started = Time::time;
    EXPECT_TRUE(effect->isPlaying());
    settle();
    EXPECT_TRUE(heard->applied.empty()) << "a remote blast hurts nobody";
    // 10 at 2/5 strength for one step on 1 kg, along (3, 3, 0).
    expectNear(Vector3{1, 1, 0}.normalized() * (10 * 0.4f * 0.02f), crate->velocity());
    // The effect stops about half a second after the start and the object goes about two and a
    // half seconds after it. Each pair of checks brackets its moment with some room for the length
    // of a frame.
    until(started + 0.45);
    EXPECT_TRUE(effect->isPlaying());
    until(started + 0.55);
    EXPECT_FALSE(effect->isPlaying());
    until(started + 2.45);
    EXPECT_TRUE(blast.get());
    until(started + 2.6);
    EXPECT_FALSE(blast.get());
}

}  // namespace
}  // namespace stin::test
