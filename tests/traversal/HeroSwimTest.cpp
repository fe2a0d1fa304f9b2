// Swimming in the playground's pool: the float depth, the swim push by the direction input relative to
// the facing, and the dive when the camera looks steeply down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hero/HeroMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineRig.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin::test {
namespace {

// Over the pool's deep end, whose surface is at 2.6 and whose floor is at 0.
const Vector3 kDeepEnd{15, 0, 54};
constexpr float kSurface = 2.6f;

struct Pool : EngineRig {
    explicit Pool(double frameDt) : EngineRig(frameDt) {
        EXPECT_TRUE(engine.scenes().loadNow("playground"));
        frame();
        GameObject* h = world.findWithTag("Player");
        hero = &h->transform();
        swim = h->getComponent<HeroSwim>();
        motor = h->getComponent<HeroMotor>();
        body = h->getComponent<Rigidbody>();
    }
    void putAt(float y) {
        hero->setPosition({kDeepEnd.x, y, kDeepEnd.z});
        body->setVelocity(Vector3::zero());
        // The water is found by the physics step.
        until(Time::time + 0.03);
    }
    Transform* hero = nullptr;
    HeroSwim* swim = nullptr;
    HeroMotor* motor = nullptr;
    Rigidbody* body = nullptr;
};

class HeroSwimAt : public ::testing::TestWithParam<double> {};

TEST_P(HeroSwimAt, the_hero_floats_1_6_below_the_surface_pushed_up_when_deeper_and_down_when_shallower) {
    for (const float startDepth : {2.4f, 0.6f}) {
        SCOPED_TRACE(startDepth);
        Pool p(GetParam());
        p.putAt(kSurface - startDepth);
        ASSERT_TRUE(p.swim->isSwimming);
        EXPECT_FALSE(p.motor->canMove) << "the motor lets go in water";
        EXPECT_FALSE(p.body->useGravity());
        EXPECT_NEAR(kSurface, p.swim->distY, 1e-4f);
        // The first step's push: 2 up when deeper, 3 down when shallower, under the water's drag.
        const float before = p.body->velocity().y;
        p.until(Time::time + 0.1);
        const float after = p.body->velocity().y;
        if (startDepth > 1.6f)
            EXPECT_GT(after, before + 0.1f);
        else
            EXPECT_LT(after, before - 0.15f);
        p.until(Time::time + 12.0);
        EXPECT_NEAR(kSurface - 1.6f, p.hero->position().y, 0.1f) << "it settles at the float depth";
        EXPECT_LT(std::abs(p.body->velocity().y), 0.1f);
    }
}

TEST_P(HeroSwimAt, forward_swims_along_the_facing_and_a_steep_look_down_dives_three_times_as_hard) {
    struct Case {
        float lookFromUp;  // degrees between the view and the hero's up axis
        bool dives;
        float speed;
    };
    for (const Case c : {Case{90, false, 2.5f}, Case{140, false, 2.5f}, Case{141, true, 2.5f}, Case{150, true, 2.5f},
                         Case{151, true, 7.5f}}) {
        SCOPED_TRACE(c.lookFromUp);
        Pool p(GetParam());
        p.putAt(kSurface - 1.6f);
        ASSERT_TRUE(p.swim->isSwimming);
        // An eye of the test's own: the hero's camera would keep its own pitch.
        GameObject* eye = p.world.createObject("Eye");
        eye->transform().setRotation(Quaternion::euler(c.lookFromUp - 90.0f, 0, 0));
        p.swim->cam = &eye->transform();
        p.hero->setRotation(Quaternion::identity());
        p.engine.input().reportKey(Key::W, true);
        const float z0 = p.hero->position().z;
        const float y0 = p.hero->position().y;
        p.until(Time::time + 0.6);
        EXPECT_EQ(c.dives ? Vector3(0, -2.8f, 0) : Vector3::zero(), p.swim->diveVec);
        EXPECT_FLOAT_EQ(c.speed, p.swim->speed);
        EXPECT_NEAR(1.0f, p.swim->swimInput.z, 1e-3f) << "forward is the hero's facing, by the keyboard";
        EXPECT_GT(p.hero->position().z, z0 + 0.05f);
        if (c.dives) {
            EXPECT_LT(p.hero->position().y, y0 - 0.05f) << "down";
        }
    }
}

// The HUD's direction buttons swim as the keyboard does, and win over it while one is held.
TEST_P(HeroSwimAt, the_hud_buttons_swim_the_way_the_hero_faces) {
    struct Case {
        const char* button;
        Vector3 input;  // in the hero's frame, facing +z
    };
    for (const Case c : {Case{"Up", {0, 0, 1}}, Case{"Down", {0, 0, -1}}, Case{"Left", {-1, 0, 0}}, Case{"Right", {1, 0, 0}}}) {
        SCOPED_TRACE(c.button);
        Pool p(GetParam());
        p.putAt(kSurface - 1.6f);
        p.hero->setRotation(Quaternion::identity());
        p.engine.input().reportKey(Key::S, true);  // the keyboard the other way, overruled
        p.engine.touch().reportButton(c.button, true);
        const Vector3 from = p.hero->position();
        p.until(Time::time + 0.6);
        EXPECT_TRUE(p.swim->plavat);
        EXPECT_NEAR(c.input.x, p.swim->swimInput.x, 1e-3f);
        EXPECT_NEAR(c.input.z, p.swim->swimInput.z, 1e-3f);
        const Vector3 moved = p.hero->position() - from;
        EXPECT_GT(moved.x * c.input.x + moved.z * c.input.z, 0.05f);
    }
}

// A ragdoll in the pool stays in the water though its capsule is off: its bones get the water's drag and
// lift as they sink, and once the hips are still it asks to end, which the water, a soft landing, grants
// (lying on the floor, the hero may get up first: the spin of the bones is random).
TEST_P(HeroSwimAt, a_ragdoll_in_the_water_is_buoyed_until_it_rests_and_then_ends) {
    Pool p(GetParam());
    p.putAt(kSurface - 1.6f);
    auto* phys = p.hero->gameObject().getComponent<HeroPhysic>();
    std::vector<std::string> raised;
    phys->doPhysDel.subscribe([&](const std::string& s) { raised.push_back(s); });
    phys->start = true;
    p.frame();
    ASSERT_TRUE(phys->isRagdoll);
    const Rigidbody* hips = phys->rootBone->getComponent<Rigidbody>();
    p.until(Time::time + 0.3);
    EXPECT_TRUE(p.swim->isSwimming) << "switching the capsule off is no way out of the water";
    EXPECT_FLOAT_EQ(p.swim->waterDrag, hips->drag());
    const double started = Time::time;
    auto ended = [&] { return std::find(raised.begin(), raised.end(), "End") != raised.end(); };
    while (!ended() && Time::time < started + 10.0) p.frame();
    ASSERT_TRUE(ended()) << "once the hips are still (or, on the pool's floor, by getting up)";
    EXPECT_FALSE(phys->isRagdoll);
    EXPECT_FALSE(phys->ddead);
    p.until(Time::time + 0.1);
    EXPECT_TRUE(p.swim->isSwimming) << "the capsule, on again, is in the water";
    EXPECT_FALSE(p.motor->canMove);
    EXPECT_FALSE(p.body->useGravity());
}

INSTANTIATE_TEST_SUITE_P(HeroSwim, HeroSwimAt, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps";
                         });

}  // namespace
}  // namespace stin::test
