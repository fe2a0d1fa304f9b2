#include <gtest/gtest.h>

#include "HeroRig.h"
#include "platform/physics/BoxCollider.h"

namespace stin::test {
namespace {

using MainState = HeroAnim::MainState;
using WeaponState = HeroAnim::WeaponState;
using ActionState = HeroAnim::ActionState;

// Drawing needs the ground under the hero and no climb; the HUD's buttons set the states regardless.
TEST(HeroAnim, draw_or_holster_happens_only_on_the_ground_but_the_buttons_set_the_states_anyway) {
    struct Case {
        const char* where;
        bool ground;
        HeroAnim::ClimbState climb;
        bool draws;
    };
    const Case cases[] = {{"in the air", false, HeroAnim::ClimbState::None, false},
                          {"climbing", true, HeroAnim::ClimbState::Climb, false},
                          {"on the ground", true, HeroAnim::ClimbState::None, true}};
    for (const Case& c : cases) {
        for (bool bow : {false, true}) {
            SCOPED_TRACE(std::string(c.where) + (bow ? ", bow" : ", sword"));
            HeroRig rig;
            rig.hero->getComponent<CapsuleCollider>()->setCenter({0, 1, 0});
            if (c.ground) {
                GameObject* floor = rig.engine.world().createObject("Floor");
                floor->transform().setPosition({0, -0.5f, 0});
                floor->addComponent<BoxCollider>()->setSize({10, 1, 10});
            }
            rig.frame(4);
            ASSERT_EQ(c.ground, rig.motor->Grounded());
            rig.anim->climbState = c.climb;
            if (bow) rig.anim->vytahnoutLuk();
            else rig.anim->vytahnoutMec();
            EXPECT_EQ(MainState::Combat, rig.anim->mainState);
            EXPECT_EQ(bow ? WeaponState::Bow : WeaponState::Sword, rig.anim->weaponState);
            EXPECT_EQ(bow ? ActionState::DrawBow : ActionState::DrawSword, rig.anim->actionState);
            EXPECT_EQ(c.draws, rig.anim->isWeaponDraw) << "the draw routine runs";
            // The key C goes straight to the draw, which then holsters on the ground only.
            rig.frame(160);
            const MainState before = rig.anim->mainState;
            rig.motor->doCombatDel();
            EXPECT_EQ(c.draws, rig.anim->isWeaponDraw);
            EXPECT_EQ(c.draws ? MainState::Normal : before, rig.anim->mainState);
        }
    }
}

// The attack indicator shows from an attack until 1 s after the last one.
TEST(HeroAnim, the_attack_indicator_shows_until_a_second_after_the_last_attack) {
    HeroRig rig;
    GameObject* indicator = rig.engine.world().createObject("AttackIndicator");
    indicator->setActive(false);
    rig.anim->objekty2.resize(7);
    rig.anim->objekty2[5] = indicator;
    rig.frame();
    rig.anim->weaponState = WeaponState::Sword;
    rig.anim->mainState = MainState::Combat;
    rig.anim->atttack();
    EXPECT_TRUE(indicator->activeSelf());
    rig.until(Time::time + 0.6);
    rig.anim->atttack();
    rig.until(Time::time + 0.95);
    EXPECT_TRUE(indicator->activeSelf()) << "the second attack put the hiding off";
    rig.until(Time::time + 0.1);
    EXPECT_FALSE(indicator->activeSelf());
}

}  // namespace
}  // namespace stin::test
