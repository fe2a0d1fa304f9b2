/*
 * Drives a live hero rig frame by frame and reads the animator's public state directly, without
 * any recorded scenario. One test presses the sword and bow routines in each place the hero can be
 * and compares state, button lock and models; the other follows the attack indicator over time.
 * Every case builds its own rig, so nothing carries over. Presses are checked before another frame
 * runs, so the state has to change inside the call itself, while the models are checked after a
 * wait.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "platform/physics/BoxCollider.h"

namespace stin::test {
namespace {

using MainState = HeroAnim::MainState;
using WeaponState = HeroAnim::WeaponState;
using ActionState = HeroAnim::ActionState;

// Drawing needs the ground under the hero and no climb. Where the model cannot change, the HUD's buttons
// change no state either: the press is refused, and its 1.5 s lock and the toggle stay as they were.
TEST(HeroAnim, draw_or_holster_happens_only_on_the_ground_and_the_buttons_refuse_where_it_cannot) {
    struct Case {
        const char* where;
        bool ground;
        HeroAnim::ClimbState climb;
        bool draws;
    };
    // The climbing row keeps the ground under the hero, so the climb alone has to refuse the press
    // there.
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
                // The box is 1 high and centred at -0.5, so its top lies at y = 0.
                floor->transform().setPosition({0, -0.5f, 0});
                floor->addComponent<BoxCollider>()->setSize({10, 1, 10});
            }
            GameObject* hand = rig.engine.world().createObject("hand");
            GameObject* holster = rig.engine.world().createObject("holster");
            (bow ? rig.anim->bow_Hand : rig.anim->sword_Hand) = hand;
            (bow ? rig.anim->bow_Holster : rig.anim->sword_Holster) = holster;
            hand->setActive(false);
            rig.frame(4);
            ASSERT_EQ(c.ground, rig.motor->Grounded());
            // Set after the frames that settle the ground, and by hand, since the world holds
            // nothing to climb.
            rig.anim->climbState = c.climb;
            // Remembered rather than assumed to be Normal, because the hero without a floor may
            // already be in another state.
            const MainState before = rig.anim->mainState;
            if (bow) rig.anim->vytahnoutLuk();
            else rig.anim->vytahnoutMec();
            EXPECT_EQ(c.draws, rig.anim->isWeaponDraw) << "the draw routine runs";
            EXPECT_EQ(c.draws ? MainState::Combat : before, rig.anim->mainState);
            EXPECT_EQ(c.draws ? (bow ? WeaponState::Bow : WeaponState::Sword) : WeaponState::None, rig.anim->weaponState);
            EXPECT_EQ(c.draws ? (bow ? ActionState::DrawBow : ActionState::DrawSword) : ActionState::None,
                      rig.anim->actionState);
            EXPECT_EQ(c.draws, rig.anim->zbran);
            EXPECT_EQ(!c.draws, rig.anim->aktivace) << "a refused press does not lock the buttons";
            rig.frame(100);
            EXPECT_EQ(c.draws, hand->activeSelf()) << "the model agrees with the state";
            EXPECT_EQ(!c.draws, holster->activeSelf());
            // The key C goes straight to the draw, which then holsters on the ground only.
            rig.frame(60);
            // Read afresh, since the state may have moved on during the 160 frames since the
            // press.
            const MainState drawn = rig.anim->mainState;
            rig.motor->doCombatDel();
            // In the drawing case the flag is expected true right after this call too, although
            // the hero goes back to Normal at once.
            EXPECT_EQ(c.draws, rig.anim->isWeaponDraw);
            EXPECT_EQ(c.draws ? MainState::Normal : drawn, rig.anim->mainState);
        }
    }
}

// The attack indicator shows from an attack until 1 s after the last one.
TEST(HeroAnim, the_attack_indicator_shows_until_a_second_after_the_last_attack) {
    HeroRig rig;
    GameObject* indicator = rig.engine.world().createObject("AttackIndicator");
    indicator->setActive(false);
    rig.anim->objekty2.resize(7);
    // The attack shows the object in slot 5, so the list must be long enough to hold it.
    rig.anim->objekty2[5] = indicator;
    rig.frame();
    rig.anim->weaponState = WeaponState::Sword;
    rig.anim->mainState = MainState::Combat;
    rig.anim->atttack();
    EXPECT_TRUE(indicator->activeSelf());
    rig.until(Time::time + 0.6);
    rig.anim->atttack();
    // Each wait counts from the current time. This one ends 0.95 s after the second attack but
    // 1.55 s after the first, so a hide still pending from the first would already have struck.
    // The next 0.1 s brings it to 1.05 s, past the limit.
    rig.until(Time::time + 0.95);
    EXPECT_TRUE(indicator->activeSelf()) << "the second attack put the hiding off";
    rig.until(Time::time + 0.1);
    EXPECT_FALSE(indicator->activeSelf());
}

}  // namespace
}  // namespace stin::test
