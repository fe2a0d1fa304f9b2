/*
 * Checks how ParticleSystem counts its particles over time, once for a burst that ends and once
 * for a trail fed by movement.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/EngineRig.h"

using namespace stin;

TEST(ParticleSystem, a_burst_lives_its_lifetime_and_a_stream_follows_rate_and_distance) {
    test::EngineRig rig;
    World& world = rig.world;
    ParticleSystem* burst = world.createObject("Burst")->addComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 0.1f;
    // No steady stream, so the 30 particles counted below come from the burst alone.
    burst->emissionRate = 0.0f;
    burst->burstCount = 30;
    burst->startLifetime = 0.5f;
    burst->play();
    rig.frame();
    EXPECT_EQ(burst->particleCount(), 30);
    rig.frame(10);
    // Emitting and living are separate: the 0.1 s duration is over, but particles with a 0.5 s
    // lifetime remain.
    EXPECT_FALSE(burst->isPlaying()) << "a one-off effect ends after its duration";
    EXPECT_TRUE(burst->isAlive());
    rig.frame(30);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isAlive());

    ParticleSystem* trail = world.createObject("Trail")->addComponent<ParticleSystem>();
    trail->emissionRate = 0.0f;
    trail->emissionPerMetre = 10.0f;
    // Long enough that none die during the test, so the count is the total emitted.
    trail->startLifetime = 10.0f;
    trail->play();
    // Each move of 0.25 m is worth 2.5 particles. Reaching 25 needs the half carried over to the
    // next frame; dropping it would give 20.
    for (int i = 0; i < 10; ++i) {
        trail->transform().translate({0.25f, 0, 0});
        rig.frame();
    }
    EXPECT_EQ(trail->particleCount(), 25) << "2.5 m moved at 10 a metre";
    trail->stop();
    trail->transform().translate({1, 0, 0});
    rig.frame();
    EXPECT_EQ(trail->particleCount(), 25) << "a stopped effect emits nothing";
}
