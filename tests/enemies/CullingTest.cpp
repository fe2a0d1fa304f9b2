/*
 * Checks when distant enemies and scenery are switched off and what switches them on again: the
 * hero coming near, an explosion or the camera's view. Most tests run the world to just before and
 * just after a whole second, so a check made at the wrong moment fails one side. The hero, tagged
 * "Player", is built before anything that measures its distance to it.
 */
#include <gtest/gtest.h>

#include "enemies/AIBehaviors.h"
#include "enemies/ExampleGotHitComponent.h"
#include "enemies/GotHitState.h"
#include "enemies/OptimalizationScriptCamera.h"
#include "enemies/OptimalizationScriptEnemy.h"
#include "enemies/optimalizaceAnimace.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

struct Culling : EngineFixture {
    Culling() {
        hero = world.createObject("Hero");
        hero->setTag("Player");
        hero->addComponent<CapsuleCollider>();
    }
    OptimalizationScriptEnemy* enemy(const Vector3& at, const std::string& name = "Enemy") {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
        // Added before the culling script, so the machine is already on the object when the
        // script's Ai is filled in.
        o->addComponent<AIBehaviors>();
        return o->addComponent<OptimalizationScriptEnemy>();
    }
    // Both the script's flag and the machine must be on, so a false result needs just one of them
    // to be off.
    bool on(const OptimalizationScriptEnemy* e) const { return e->EnableBool && e->Ai->enabled(); }

    GameObject* hero = nullptr;
};

TEST_F(Culling, every_enemy_is_off_at_one_second_and_wakes_within_25_units_at_the_next_whole_second) {
    OptimalizationScriptEnemy* far = enemy({0, 0, 30});
    OptimalizationScriptEnemy* edge = enemy({40, 0, 0}, "Edge");
    frame();
    // The enemy begins switched on. It takes the check at one second to turn it off.
    EXPECT_TRUE(far->Ai->enabled());
    until(1.05);
    EXPECT_FALSE(on(far));
    until(3.5);
    EXPECT_FALSE(on(far));
    // The enemy stands at z = 30, so 30 - 6 leaves 24, under the limit of 25. The move falls
    // between two checks, so nothing may change before second 4.
    hero->transform().setPosition({0, 0, 6});  // 24 units
    edge->transform().setPosition({25, 0, 0});  // exactly 25
    until(3.95);
    EXPECT_FALSE(on(far));
    until(4.05);
    EXPECT_TRUE(on(far));
    EXPECT_FALSE(on(edge));
    // Once on it stays on, however far the hero goes.
    hero->transform().setPosition({0, 0, -100});
    until(30.0);
    EXPECT_TRUE(on(far));
}

TEST_F(Culling, an_explosion_wakes_a_culled_enemy_for_good) {
    // 60 units from the hero, so distance alone would keep it off throughout this test.
    OptimalizationScriptEnemy* e = enemy({0, 0, 60});
    auto* states = world.createObject("States", &e->transform());
    // Gives the hit a state on the machine to change to.
    auto* hit = states->addComponent<GotHitState>();
    e->getComponent<AIBehaviors>()->states = {hit};
    auto* hits = e->gameObject().addComponent<ExampleGotHitComponent>();
    until(1.5);
    ASSERT_FALSE(on(e));
    hits->utok(5.0f);
    EXPECT_TRUE(on(e));
    EXPECT_TRUE(e->zasahBool);
    // After a hit even a direct Disable() must not last: the enemy is still on at 40 s with the
    // hero no nearer.
    e->Disable();
    until(40.0);
    EXPECT_TRUE(on(e));
}

TEST_F(Culling, the_camera_wakes_what_it_sees_but_not_behind_a_wall_and_other_enemies_hide_nothing) {
    GameObject* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1.5f, -200});
    auto* camera = cam->addComponent<Camera>();
    cam->addComponent<OptimalizationScriptCamera>();
    // At least 115 units from each enemy here, so only the camera can wake them.
    hero->transform().setPosition({0, 0, -300});
    OptimalizationScriptEnemy* open = enemy({-6, 0, -180}, "Open");
    OptimalizationScriptEnemy* walled = enemy({6, 0, -180}, "Walled");
    // In line behind "Front", which stands 15 units from the camera while this one is 30 away.
    OptimalizationScriptEnemy* behindOther = enemy({0, 0, -170}, "BehindOther");
    enemy({0, 0, -185}, "Front");
    GameObject* wall = world.createObject("Wall");
    // Covers x from 4 to 8. The line from the camera at x = 0 to the enemy at x = 6 crosses z =
    // -185 at 6 * 15 / 20 = 4.5, so the wall hides it.
    wall->transform().setPosition({6, 1, -185});
    wall->addComponent<BoxCollider>()->setSize({4, 6, 0.5f});
    until(1.6);
    EXPECT_TRUE(on(open));
    EXPECT_TRUE(on(behindOther));
    EXPECT_FALSE(on(walled));

    // The margin round the view: a point just outside its left edge still counts.
    const Vector3 left = camera->viewportToWorldPoint({-0.04f, 0.5f, 20.0f});
    // The view's left edge is 0 and the margin passed below is 0.05, so -0.04 is still inside and
    // -0.06 is not. Both points lie 20 units ahead of the camera.
    const Vector3 beyond = camera->viewportToWorldPoint({-0.06f, 0.5f, 20.0f});
    EXPECT_TRUE(walled->IsVisiblePoint(*camera, left, LayerMask::all(), 200.0f, 0.05f));
    EXPECT_FALSE(walled->IsVisiblePoint(*camera, beyond, LayerMask::all(), 200.0f, 0.05f));
}

TEST_F(Culling, scenery_animates_within_50_units_of_the_hero_checked_every_second_and_its_child_animators_follow) {
    GameObject* crowd = world.createObject("Crowd");
    crowd->transform().setPosition({0, 0, 60});
    auto* own = crowd->addComponent<Animation>();
    GameObject* child = world.createObject("Dancers", &crowd->transform());
    auto* childAnimator = child->addComponent<Animator>();
    // One level deeper than the child handed to the script, to show that the whole branch follows
    // and not just its top.
    auto* grandchildAnimator = world.createObject("Dancer", &child->transform())->addComponent<Animator>();
    auto* check = crowd->addComponent<optimalizaceAnimace>();
    check->child = &child->transform();
    until(0.9);
    EXPECT_TRUE(own->enabled());
    until(1.05);
    // 60 units is over the limit of 50, so the first check turns off the object's own animation
    // and both animators.
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(childAnimator->enabled());
    EXPECT_FALSE(grandchildAnimator->enabled());
    hero->transform().setPosition({0, 0, 11});  // 49 units
    until(1.95);
    // Already within range since 1.05 s, yet still off, because the next check comes at 2 s.
    EXPECT_FALSE(own->enabled());
    until(2.05);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(childAnimator->enabled());
    EXPECT_TRUE(grandchildAnimator->enabled());
}

}  // namespace
}  // namespace stin::test
