/*
 * Shoots arrows and throws stars down a lane and checks their damage, flight, sticking, bouncing
 * and kill camera through the public state of move. A Range holds the engine, the main camera and
 * the blocks in the way, and steps the world in frames of 1/60 s. Absolute times given to until()
 * count on a clock that begins anew with each Range. Settings, seeds and templates' fields are set
 * before the frame that uses them.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/move.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/store/Prefs.h"

namespace stin::test {
namespace {

TEST(move, the_damage_adds_the_bows_by_the_difficulty) {
    struct Case {
        int diff, dmgLuk, damage;
    };
    // The bonus is doubled at difficulty 0, taken once at 1 and halved at 2 and 3. The half is cut
    // toward zero: 15 / 2 gives 7, hence 107, and -15 / 2 gives -7, hence 93.
    for (Case c : {Case{0, 15, 130}, Case{1, 15, 115}, Case{2, 15, 107}, Case{3, 15, 107}, Case{2, -15, 93},
                   Case{0, 0, 100}}) {
        EXPECT_EQ(c.damage, move::damageFor(100, c.diff, c.dmgLuk)) << c.diff << " " << c.dmgLuk;
    }
}

// A lane along +z: the main camera 1 m up at z = -3 looking down it, and what a test puts in its way.
struct Range {
    Range() {
        GameObject* cam = engine.world().createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 1, -3});
        camera = cam->addComponent<Camera>();
        // A child of the camera, so it moves and turns with it; with the camera at z = -3 it lies
        // at world z = -2.4.
        spawn = &engine.world().createObject("SipKamera", &cam->transform())->transform();
        spawn->setLocalPosition({0, 0, 0.6f});
    }
    // The box is 4 m wide and high and 0.5 m deep, centred on the lane. Its near face lies 0.25 m
    // before z, so a block at 6 is met at 5.75.
    GameObject* block(const std::string& name, float z, int layer = 0, const char* tag = "Untagged", bool trigger = false) {
        GameObject* o = engine.world().createObject(name);
        o->transform().setPosition({0, 1, z});
        o->setLayer(layer);
        o->setTag(tag);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({4, 4, 0.5f});
        box->setIsTrigger(trigger);
        return o;
    }
    // The arrow begins beside the camera's line, at x 0.3 and y 0.8, so a test can see that it is
    // brought onto it.
    move* shoot(const char* templateName = "Arrow") {
        GameObject* root = instantiate(*Resources::load(templateName), {0.3f, 0.8f, -2}, Quaternion::identity());
        move* m = root->getComponentInChildren<move>();
        m->VznikSipCamera = spawn;
        return m;
    }
    move* throwStar(int bounces) {
        move* m = instantiate(*Resources::load("Shuriken"), {0, 1, -2}, Quaternion::identity())->getComponent<move>();
        // This frame must run before the count is assigned, or the start would overwrite the value
        // the test asked for.
        frame();
        m->counter = bounces;  // its start drew a random count
        return m;
    }
    void frame() { engine.world().frame(1.0 / 60.0); }
    // The small slack keeps rounding in the summed frame times from adding one more frame. A time
    // already reached runs no frame.
    void until(double t) {
        while (Time::time + 1e-6 < t) frame();
    }
    float z(const move* m) const { return m->transform().position().z; }

    // As a member, the engine is built before the constructor's body fills its world and goes away
    // with the Range.
    Engine engine{EngineOptions{true, ""}};
    Camera* camera = nullptr;
    Transform* spawn = nullptr;
};

TEST(move, an_arrow_takes_the_stored_damage_at_its_start) {
    Range r;
    // Both settings must be stored before the first frame, when the start reads them; 130 is what
    // damageFor gives for 100, 0 and 15.
    Prefs::setInt("diff", 0);
    Prefs::setInt("dmgLuk", 15);
    move* m = r.shoot();
    r.frame();
    EXPECT_EQ(130, m->damage);
}

TEST(move, an_arrow_flies_the_cameras_line_and_sticks_where_it_hits_but_not_in_layer_10_or_an_enemys_body) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool sticks;
    };
    for (Case c : {Case{"a wall", 0, "Untagged", true}, Case{"a wall on layer 10", 10, "Untagged", false},
                   Case{"an enemy's solid body", 0, "barb", false}}) {
        SCOPED_TRACE(c.what);
        Range r;
        r.block("Wall", 6, c.layer, c.tag);
        move* arrow = r.shoot();
        r.until(0.3);
        EXPECT_NEAR(1.0f, arrow->transform().position().y, 0.05f) << "on the camera's line";
        EXPECT_NEAR(0.0f, arrow->transform().position().x, 0.05f);
        EXPECT_GT(arrow->transform().forward().z, 0.99f) << "pointing along it";
        r.until(1.2);
        EXPECT_EQ(c.sticks, arrow->stop);
        EXPECT_EQ(c.sticks, arrow->getComponent<Rigidbody>()->isKinematic());
        if (c.sticks) {
            // Adding 0.35 m goes from the arrow's position to its tip; the wall's face is at 6 -
            // 0.25 = 5.75.
            EXPECT_NEAR(5.75f, r.z(arrow) + 0.35f, 0.4f) << "its tip at the wall's face";
            const float at = r.z(arrow);
            r.until(1.5);
            EXPECT_FLOAT_EQ(at, r.z(arrow)) << "and stays there";
        } else {
            // The wall's far face is at 6.25, so 9 is well past it.
            EXPECT_GT(r.z(arrow), 9.0f) << "through it";
        }
    }
}

TEST(move, an_arrow_in_an_enemy_moves_with_its_hip_and_one_in_a_barrel_goes) {
    Range r;
    GameObject* enemy = r.block("Enemy", 6, 0, "barb", true);
    GameObject* hip = r.engine.world().createObject("Hip", &enemy->transform());
    r.engine.world().createObject("HipBone", &enemy->transform());  // a later "Hip…" child wins
    move* arrow = r.shoot();
    r.until(1.0);
    EXPECT_TRUE(arrow->stop1);
    EXPECT_TRUE(arrow->stop) << "frozen";
    EXPECT_FALSE(arrow->enabled());
    EXPECT_FALSE(arrow->getComponent<BoxCollider>()->enabled());
    ASSERT_TRUE(arrow->transform().parent());
    EXPECT_EQ("HipBone", arrow->transform().parent()->gameObject().name());
    const Vector3 at = arrow->transform().position();
    // The test moves the arrow to the other bone itself, then shifts that bone by 2 m. The sum
    // at.x + 2 comes out only if changing the parent kept the world position.
    arrow->transform().setParent(&hip->transform());
    hip->transform().setPosition(hip->transform().position() + Vector3{2, 0, 0});
    r.frame();
    EXPECT_NEAR(at.x + 2, arrow->transform().position().x, 1e-4f) << "it moves with the bone";

    // At z = 3 the barrel stands before the enemy at 6, so the second arrow meets it first.
    r.block("Barrel", 3, 0, "sud", true);
    move* second = r.shoot();
    // A Ref reads as null once its object is destroyed, so the checks below never follow the raw
    // pointer.
    Ref<GameObject> flying(&second->gameObject());
    Ref<GameObject> root(&second->transform().root().gameObject());
    r.until(Time::time + 0.6);
    EXPECT_FALSE(flying.get()) << "an arrow at a barrel is gone";
    EXPECT_FALSE(root.get()) << "and so is its root";
}

TEST(move, a_star_without_bounces_stops_at_its_first_contact) {
    Range r;
    r.block("Wall", 3);
    move* star = r.throwStar(0);
    r.until(0.5);
    EXPECT_TRUE(star->stop);
    EXPECT_TRUE(star->stop1);
    EXPECT_TRUE(star->getComponent<Rigidbody>()->isKinematic());
    const float at = r.z(star);
    // The wall's near face is at 3 - 0.25 = 2.75, and the star's middle stops close to it.
    EXPECT_NEAR(2.6f, at, 0.4f);
    r.until(0.8);
    EXPECT_FLOAT_EQ(at, r.z(star));
}

TEST(move, a_star_with_bounces_left_reverses_along_the_cameras_line_and_steers_half_as_long_again) {
    Range r;
    r.block("Wall", 3);
    move* star = r.throwStar(2);
    float steerAtHit = 0;
    while (!star->odraz && Time::time < 0.5) {
        // Sampled before each frame, this keeps the value from just before the bounce. The time
        // limit ends the loop if no bounce comes, and the assertion below reports it.
        steerAtHit = star->cas;
        r.frame();
    }
    ASSERT_TRUE(star->odraz) << "it bounced";
    EXPECT_EQ(1, star->counter);
    EXPECT_FLOAT_EQ(-18.0f, star->speed);
    // The tolerance allows for one frame of steering time, scaled by 1.5 like the rest: about
    // 0.025 s.
    EXPECT_NEAR(steerAtHit * 1.5f, star->cas, 1.0f / 60.0f * 1.5f + 1e-4f);
    EXPECT_GE(std::fabs(star->odrazFloat), 10.0f);
    EXPECT_LE(std::fabs(star->odrazFloat), 49.0f);
    EXPECT_FALSE(star->stop1);
    const float at = r.z(star);
    r.until(Time::time + 0.2);
    // At 18 m/s the star covers about 3.6 m in 0.2 s, so 2 m leaves room.
    EXPECT_LT(r.z(star), at - 2.0f) << "back the way it came";
    EXPECT_NEAR(-18.0f, star->getComponent<Rigidbody>()->velocity().z, 0.5f);
}

// The look-ahead starts the kill camera one time in three when the ray hits, but only while the main
// camera is zoomed in below 60 degrees.
TEST(move, only_a_zoomed_in_view_ever_starts_an_arrows_kill_camera) {
    for (float fov : {60.0f, 75.0f, 50.0f}) {
        int started = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Range r;
            // Seeded before the shot, so the draws during the flight repeat from run to run.
            Random::seed(seed);
            r.camera->fieldOfView = fov;
            r.block("Wall", 12);
            move* arrow = r.shoot();
            bool on = false;
            // Stops at the first frame with the kill camera on, so the slowed time and the
            // switched cameras are read while it still runs.
            while (Time::time < 1.2 && !on) {
                r.frame();
                on = arrow->KameraZapnuta;
            }
            if (on) {
                ++started;
                EXPECT_FLOAT_EQ(0.4f, Time::timeScale);
                EXPECT_FALSE(r.camera->enabled());
                EXPECT_TRUE(arrow->Kamera->activeSelf());
            }
        }
        if (fov >= 60.0f) {
            EXPECT_EQ(0, started) << fov;
        } else {
            EXPECT_GT(started, 0) << fov;
        }
    }
}

TEST(move, attack_the_star_button_or_looking_up_skips_the_kill_camera_at_once) {
    for (const char* skip : {"Attack", "weaponShuriken", "look up"}) {
        SCOPED_TRACE(skip);
        Range r;
        move* arrow = r.shoot();
        r.frame();
        // Schedules the normal end 5 s ahead, then starts the camera directly, without the random
        // draw. The skip has to come first, and the late call must then do nothing.
        arrow->invoke("kameraKonec", 5.0f);
        arrow->kameraNum();
        ASSERT_TRUE(arrow->KameraZapnuta);
        ASSERT_FLOAT_EQ(0.4f, Time::timeScale);
        r.until(Time::time + 0.1);
        if (std::string(skip) == "look up") r.engine.touch().reportPad("FreeLookTouchPad", 0, 0.5f);
        else r.engine.touch().reportButton(skip, true);
        r.frame();
        EXPECT_FLOAT_EQ(1.0f, Time::timeScale);
        EXPECT_TRUE(r.camera->enabled());
        EXPECT_FALSE(arrow->Kamera->activeSelf());
        EXPECT_TRUE(arrow->KameraKonec);
        // Lets go of the input, then runs past the moment the scheduled end falls due.
        r.engine.touch().releaseAll();
        r.until(Time::time + 5.0);
        EXPECT_FLOAT_EQ(1.0f, Time::timeScale) << "the scheduled end changes nothing";
        EXPECT_TRUE(r.camera->enabled());
        EXPECT_FALSE(arrow->Kamera->activeSelf());
    }
}

}  // namespace
}  // namespace stin::test
