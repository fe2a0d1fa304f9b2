/*
 * Checks small hazard components that push bodies, remove objects after a time or fill a
 * placeholder with a weapon. Each test builds a bare scene, lets the world run for a known time
 * and compares velocities, references or the log with values worked out beforehand. The floating
 * bodies have no gravity unless a component turns it on, so the push of a single physics step can
 * be read straight from the velocity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BlastFixture.h"
#include "hazards/Create_Weapon.h"
#include "hazards/Destrukce.h"
#include "hazards/DestroyObjects.h"
#include "hazards/Force.h"
#include "hazards/TimeKiller.h"
#include "hazards/Vyhozeni.h"
#include "platform/app/PointerRouter.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

using Pushes = BlastFixture;

TEST_F(Pushes, destrukce_throws_every_body_in_its_radius_but_the_camera_and_vyhozeni_only_those_of_its_list) {
    Rigidbody* near = floating("Near", {0, 0, 2});
    // As far from the centre as Near is, so only its tag can spare it.
    Rigidbody* camera = floating("Camera", {0, 0, -2}, 1, "MainCamera");
    // Its centre is about 5.1 from Destrukce, the root of 26, so its whole speed comes from
    // Vyhozeni.
    Rigidbody* listed = floating("Listed", {4, 1, 3});
    // About 4.1 from Vyhozeni, the root of 17, and so within its radius of 5: only its absence
    // from the list keeps it still.
    Rigidbody* unlisted = floating("Unlisted", {4, 1, 4});
    frame();
    world.createObject("Destrukce")->addComponent<Destrukce>();
    GameObject* v = world.createObject("Vyhozeni");
    v->transform().setPosition({4, 0, 0});
    v->addComponent<Vyhozeni>()->rb = {listed};
    until(Time::time + 0.1);
    // 10 at 3/5 strength for one 0.02 s step on 1 kg, away from a point 3 below the centre.
    expectNear(Vector3{0, 3, 2}.normalized() * (10 * 0.6f * 0.02f), near->velocity());
    expectNear(Vector3::zero(), camera->velocity());
    // Out of Destrukce's reach; sqrt 10 from Vyhozeni.
    expectNear(Vector3{0, 4, 3}.normalized() * (10 * (1 - std::sqrt(10.0f) / 5) * 0.02f), listed->velocity());
    expectNear(Vector3::zero(), unlisted->velocity());
}

TEST_F(Pushes, destroy_objects_removes_its_list_after_its_time_and_time_killer_counts_from_each_enable) {
    Ref<GameObject> a(world.createObject("A")), b(world.createObject("B")), keeper(world.createObject("Keeper"));
    GameObject* list = world.createObject("List");
    // Inactive while it is set up, so that the count begins at a known moment, with the time and
    // the list already filled in.
    list->setActive(false);
    auto* d = list->addComponent<DestroyObjects>();
    d->deadTime = 1;
    d->Objects = {a.get(), b.get()};
    GameObject* fx = world.createObject("Fx");
    fx->setActive(false);
    fx->addComponent<TimeKiller>()->lifeTime = 0.5f;
    Ref<GameObject> killed(fx);
    const double t0 = Time::time;
    list->setActive(true);
    until(t0 + 0.9);
    EXPECT_TRUE(a.get() && b.get());
    until(t0 + 1.05);
    EXPECT_FALSE(a.get() || b.get());
    EXPECT_TRUE(keeper.get() && list);
    const double t1 = Time::time;
    // Fx has been inactive for more than a second, twice its lifetime, and still has its full half
    // second from here.
    fx->setActive(true);
    until(t1 + 0.45);
    EXPECT_TRUE(killed.get());
    until(t1 + 0.55);
    EXPECT_FALSE(killed.get());
}

TEST_F(Pushes, a_press_on_a_force_object_pushes_it_backward_with_gravity_and_a_press_beside_it_does_nothing) {
    GameObject* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1, -5});
    cam->addComponent<Camera>();
    Rigidbody* box = floating("Door", {0, 1, 0});
    // Turns the box's forward from +z to +x, so that a push along its own axis can be told from
    // one along the view.
    box->transform().setEulerAngles({0, 90, 0});
    box->setMass(2);
    box->gameObject().addComponent<Force>();
    frame();
    PointerRouter router(engine.canvas(), engine.onScreenControls(), engine.input());
    // The camera stands level with the box and looks along +z, so the middle of the screen falls
    // on it and the corner pressed first does not.
    const Vector2 middle{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    router.down(0, {5, 5});
    router.up(0, {5, 5});
    until(Time::time + 0.05);
    EXPECT_EQ(Vector3::zero(), box->velocity());
    EXPECT_FALSE(box->useGravity());
    router.down(0, middle);
    router.up(0, middle);
    // Gravity is switched on by the press itself, before another frame runs.
    EXPECT_TRUE(box->useGravity());
    // Just over one physics step of 0.02 s, so the push is read after it has acted once: -600 *
    // 0.02 / 2 = -6.
    until(Time::time + 0.021);
    // -600 along its forward (+x) for one 0.02 s step on 2 kg, then falling.
    EXPECT_NEAR(-6, box->velocity().x, 1e-3f);
    EXPECT_LT(box->velocity().y, 0);
}

TEST_F(Pushes, a_weapon_placeholder_becomes_the_weapon_of_its_name_in_its_place_and_a_missing_one_nothing) {
    GameObject* holder = world.createObject("Sword");
    holder->transform().setPosition({1, 2, 3});
    holder->transform().setEulerAngles({0, 90, 0});
    holder->transform().setLocalScale({2, 2, 2});
    auto* make = holder->addComponent<Create_Weapon>();
    GameObject* none = world.createObject("NoSuchWeapon");
    auto* missing = none->addComponent<Create_Weapon>();
    // Opened before the first frame, in which both placeholders look for their templates.
    Log::Capture log;
    frame();
    ASSERT_TRUE(make->weapon.get());
    const Transform& w = make->weapon->transform();
    EXPECT_EQ(&holder->transform(), w.parent());
    EXPECT_NEAR(0, Vector3::distance(w.position(), {1, 2, 3}), 1e-5f);
    EXPECT_NEAR(90, w.eulerAngles().y, 1e-3f);
    // The weapon keeps a local scale of one, so the holder's doubled size applies to it through
    // the parent.
    EXPECT_EQ(Vector3::one(), w.localScale());
    EXPECT_FALSE(missing->weapon.get());
    EXPECT_TRUE(none->transform().children().empty());
    EXPECT_EQ(1, log.count(Log::Level::Error)) << "the missing template is named once";
}

}  // namespace
}  // namespace stin::test
