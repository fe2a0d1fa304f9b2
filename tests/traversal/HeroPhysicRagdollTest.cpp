// Landings, the ragdoll on the hero figure's own bones, getting up, and death by a long fall, in the
// playground with the real hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "level/SoftLanding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineRig.h"
#include "traversal/HeroPhysic.h"

namespace stin::test {
namespace {

// A clear spot of the playground's ground, whose top is at 0.
const Vector3 kClear{25, 0, 35};

// Loads the playground, runs one frame and then caches the hero's components. The subscription
// captures this, so an instance has to stay where it was built; the tests keep it as a local for
// their whole run.
struct Playground : EngineRig {
    explicit Playground(double frameDt) : EngineRig(frameDt) {
        EXPECT_TRUE(engine.scenes().loadNow("playground"));
        frame();
        GameObject* h = world.findWithTag("Player");
        hero = &h->transform();
        phys = h->getComponent<HeroPhysic>();
        anim = h->getComponent<HeroAnim>();
        motor = h->getComponent<HeroMotor>();
        // Each event is stored with the time it was raised, in order of arrival, which lets the
        // tests check both sequence and delay. Events from the first frame, before this
        // subscription, are not recorded.
        phys->doPhysDel.subscribe([this](const std::string& s) { raised.emplace_back(Time::time, s); });
    }
    // The height is measured from the ground's top at 0. One frame is run after the move, so the
    // hero has already been simulated at the new place when this returns.
    void drop(float height) {
        hero->setPosition(kClear + Vector3{0, height, 0});
        frame();
    }
    // A soft-landing volume, as the levels have them, around the clear spot.
    void softLanding() {
        // With its centre 1.5 up and a height of 3, the box spans y from 0 to 3, and 3 m to each
        // side of the spot. A hero dropped from 10 m therefore enters it from above before
        // landing. It is a trigger, so it detects the hero without holding it up.
        GameObject* volume = world.createObject("SoftLanding");
        volume->setTag("dontdie");
        volume->transform().setPosition(kClear + Vector3{0, 1.5f, 0});
        BoxCollider* box = volume->addComponent<BoxCollider>();
        box->setSize({6, 3, 6});
        box->setIsTrigger(true);
        volume->addComponent<SoftLanding>();
        frame();
    }
    // Returns -1 for an event that was never raised. Recorded times are not negative, so callers
    // test for >= 0 before using the result in arithmetic.
    double firstRaised(const std::string& name) const {
        for (const auto& [t, s] : raised)
            if (s == name) return t;
        return -1;
    }
    // A stand-up is announced as either Back or Front. With only one raised that time is returned,
    // with both the earlier one, and with neither the -1 of firstRaised passes through.
    double firstStandUp() const {
        const double back = firstRaised("Back"), front = firstRaised("Front");
        return back < 0 ? front : front < 0 ? back : std::min(back, front);
    }
    long count(const std::string& name) const {
        return std::count_if(raised.begin(), raised.end(), [&](const auto& r) { return r.second == name; });
    }
    bool raisedAny(std::initializer_list<const char*> names) const {
        for (const char* n : names)
            if (firstRaised(n) >= 0) return true;
        return false;
    }
    // A screen that cannot be found counts as not shown. Checking the hierarchy also means that an
    // inactive parent hides it.
    bool deathScreen() const {
        const GameObject* screen = world.find("DeathScreen");
        return screen && screen->activeInHierarchy();
    }
    // The hero object lies where the hips lie.
    float offHips() const {
        // Only x and z are compared; a difference in height between the hero object and the hips
        // is left out.
        const Vector3 d = hero->position() - phys->rootBone->position();
        return std::hypot(d.x, d.z);
    }
    // The hips' body stands for the whole figure. It counts as physical only if the body exists
    // and is not kinematic, so a missing body reads as false.
    bool bonesPhysical() const {
        const Rigidbody* body = phys->rootBone->getComponent<Rigidbody>();
        return body && !body->isKinematic();
    }
    void key(Key k, bool down) { engine.input().reportKey(k, down); }

    Transform* hero = nullptr;
    HeroPhysic* phys = nullptr;
    HeroAnim* anim = nullptr;
    HeroMotor* motor = nullptr;
    std::vector<std::pair<double, std::string>> raised;
};

TEST(HeroPhysic, an_impact_of_8_lands_one_just_above_rolls_and_one_of_10_falls_into_a_ragdoll) {
    struct Case {
        float speed;
        bool useRagdoll;
        const char* event;
        bool ragdoll;
    };
    // The cases sit on both sides of each limit: 8.0 still lands while 8.01 rolls, and 9.99 only
    // rolls while 10.0 also starts the ragdoll. The last case repeats 10.0 with the ragdoll
    // switched off, which leaves just the roll.
    for (const Case c : {Case{7.0f, true, "Land", false}, Case{8.0f, true, "Land", false},
                         Case{8.01f, true, "Roll_Impact", false}, Case{9.99f, true, "Roll_Impact", false},
                         Case{10.0f, true, "Roll_Impact", true}, Case{10.0f, false, "Roll_Impact", false}}) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.useRagdoll ? "" : " without the ragdoll"));
        Playground p(1.0 / 60);
        p.phys->useRagdoll = c.useRagdoll;
        Collision hit;
        // The direction has length 1 (0.36 + 0.64), so the impact's full speed equals c.speed. Its
        // vertical part is smaller: at 10 it is 8, which would only land, so the expected ragdoll
        // shows that the whole speed counts.
        hit.relativeVelocity = Vector3{0.6f, 0.8f, 0.0f} * c.speed;
        p.phys->onCollisionEnter(hit);
        ASSERT_FALSE(p.raised.empty());
        // The first event is compared because a ragdoll also raises Start; the impact's own event
        // has to come before it.
        EXPECT_EQ(c.event, p.raised.front().second);
        EXPECT_EQ(c.ragdoll, p.phys->isRagdoll);
        EXPECT_EQ(c.ragdoll, p.bonesPhysical());
        EXPECT_EQ(c.ragdoll, p.firstRaised("Start") >= 0);
        const CapsuleCollider* capsule = p.hero->gameObject().getComponent<CapsuleCollider>();
        EXPECT_EQ(!c.ragdoll, capsule->enabled());
        // A ragdoll hears no more impacts.
        p.raised.clear();
        // The same hit is delivered again to an emptied list: it must stay empty during a ragdoll,
        // and must fill again after a mere landing or roll.
        p.phys->onCollisionEnter(hit);
        EXPECT_EQ(c.ragdoll, p.raised.empty());
    }
}

TEST(HeroPhysic, without_the_ragdoll_the_start_request_is_ignored) {
    Playground p(1.0 / 60);
    p.phys->useRagdoll = false;
    p.phys->start = true;
    p.frame(3);
    EXPECT_FALSE(p.phys->isRagdoll);
    EXPECT_FALSE(p.bonesPhysical());
}

class HeroRagdollAt : public ::testing::TestWithParam<double> {};

TEST_P(HeroRagdollAt, a_ragdoll_resting_where_the_motor_finds_no_ground_waits_and_gets_up_once_it_does) {
    Playground p(GetParam());
    p.drop(0.0f);
    p.until(1.0);
    const LayerMask ground = p.motor->groundLayers;
    // An empty mask makes the motor's ground search match nothing, while the colliders stay as
    // they are. The figure can thus lie on the ground although the motor reports none. The old
    // mask is kept so that it can be restored later.
    p.motor->groundLayers = LayerMask{0};
    p.phys->start = true;
    p.frame();
    ASSERT_TRUE(p.phys->isRagdoll);
    EXPECT_TRUE(p.bonesPhysical());
    p.until(5.0);
    EXPECT_TRUE(p.phys->isRagdoll) << "it lies while the motor finds no ground";
    EXPECT_FALSE(p.raisedAny({"Back", "Front", "End"}));
    EXPECT_LT(p.offHips(), 0.01f) << "the hero object stays on the hips";
    EXPECT_LT(p.phys->rootBone->position().y, 0.4f) << "the figure lies on the ground";
    p.motor->groundLayers = ground;
    // The wait is timed from the moment the mask is restored, not from the start of the ragdoll,
    // since the seconds spent lying without ground must not count towards getting up.
    const double found = Time::time;
    p.until(found + 3.0);
    const double stood = p.firstStandUp();
    ASSERT_GE(stood, 0.0);
    // Two time units after the first routine that finds ground (the motor looks once a physics step),
    // then one more to the end.
    EXPECT_NEAR(found + 1.4, stood, 0.02 + GetParam() + 1e-3);
    // One time unit is 0.7 s, half of the 1.4 s before the stand-up.
    EXPECT_NEAR(stood + 0.7, p.firstRaised("End"), GetParam() + 1e-3);
    EXPECT_FALSE(p.phys->isRagdoll);
    EXPECT_FALSE(p.bonesPhysical());
    EXPECT_TRUE(p.motor->canMove);
}

TEST_P(HeroRagdollAt, a_fall_of_more_than_1_1_s_kills_and_the_death_screen_follows_1_s_after_the_ragdoll) {
    Playground p(GetParam());
    p.drop(10.0f);  // about 1.4 s in the air
    bool screenSeen = false;
    double screenAt = -1;
    // The frame limit ends the loop even if the clock stops short of 6 s. At 144 frames a second 6
    // s take 864 frames, so it does not cut a normal run short.
    while (Time::time < 6.0 && Time::frameCount < 2000) {
        p.frame();
        if (!screenSeen && p.deathScreen()) {
            screenSeen = true;
            screenAt = Time::time;
        }
        // This comes after the screen check, so a screen that appears in the very frame that stops
        // time is still recorded.
        if (Time::timeScale == 0.0f) break;
    }
    const double start = p.firstRaised("Start");
    ASSERT_GE(start, 0.0) << "the landing was hard enough";
    EXPECT_GT(p.anim->cas, 1.1f);
    EXPECT_TRUE(p.phys->ddead);
    ASSERT_TRUE(screenSeen);
    EXPECT_NEAR(start + 1.0, screenAt, GetParam() + 1e-3);
    EXPECT_EQ(0.0f, Time::timeScale);
    EXPECT_TRUE(p.phys->isRagdoll) << "it lies where it fell";
    EXPECT_FALSE(p.raisedAny({"Back", "Front", "End"}));
    EXPECT_FALSE(p.motor->canMove);
}

TEST_P(HeroRagdollAt, inside_a_dontdie_volume_the_same_fall_gets_up) {
    Playground p(GetParam());
    // The volume has to be in place before the drop, as the hero passes into it on the way down.
    p.softLanding();
    p.drop(10.0f);
    p.until(7.0);
    const double start = p.firstRaised("Start");
    ASSERT_GE(start, 0.0);
    EXPECT_FALSE(p.phys->ddead);
    EXPECT_FALSE(p.deathScreen());
    const double stood = p.firstStandUp();
    ASSERT_GE(stood, 0.0);
    // Getting up takes 1.4 s once ground is found, which leaves about 1.6 s for the figure to come
    // to rest.
    EXPECT_LT(stood, start + 3.0) << "it gets up once the figure lies on the ground";
    EXPECT_NEAR(stood + 0.7, p.firstRaised("End"), GetParam() + 1e-3);
    EXPECT_EQ(1, p.count("Back") + p.count("Front")) << "one stand-up, however many frames it rested";
    EXPECT_EQ(1, p.count("End"));
    EXPECT_FALSE(p.phys->isRagdoll);
    EXPECT_NE(0.0f, Time::timeScale);
}

TEST_P(HeroRagdollAt, inside_a_dontdie_volume_e_ends_the_ragdoll_at_once) {
    Playground p(GetParam());
    p.softLanding();
    p.drop(10.0f);
    while (!p.phys->isRagdoll && Time::time < 4.0) p.frame();
    // The loop above also ends at 4 s, so this tells a ragdoll that began from one that never did.
    ASSERT_TRUE(p.phys->isRagdoll);
    p.frame();
    p.key(Key::E, true);
    // A key reported now is read in the next frame, whose time is one frame later. End must carry
    // exactly that time, hence a tolerance of 1e-6 instead of a whole frame.
    const double pressed = Time::time + p.frameTime;
    p.frame();
    p.key(Key::E, false);
    EXPECT_FALSE(p.phys->isRagdoll);
    EXPECT_NEAR(pressed, p.firstRaised("End"), 1e-6);
    EXPECT_FALSE(p.raisedAny({"Back", "Front"}));
    EXPECT_FALSE(p.bonesPhysical());
}

INSTANTIATE_TEST_SUITE_P(HeroPhysic, HeroRagdollAt, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             // The limits separate the three frame times: 1/30 is about 0.033,
                             // 1/60 about 0.017 and 1/144 about 0.007. Another rate needs a branch
                             // of its own, since test names in a suite must be unique.
                             return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps";
                         });

}  // namespace
}  // namespace stin::test
