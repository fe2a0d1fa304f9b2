/*
 * Checks the hero's main state machine by raising its components' events directly and reading what
 * HeroAnim and the motor make of them. Apart from the table of enumeration values, each test
 * builds a HeroRig and runs a frame, because the start steps subscribe the listeners and an event
 * raised earlier would not reach them. Most checks then set a state by hand, raise one event and
 * look at the result, so within a test the steps build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeroRig.h"

namespace stin::test {
namespace {

using MainState = HeroAnim::MainState;
using ClimbState = HeroAnim::ClimbState;

// Scenes, scenarios and results store enumerations as their integers: every value is fixed.
TEST(HeroRig, enumerations_keep_their_fixed_values) {
    using ActionState = HeroAnim::ActionState;
    using WeaponState = HeroAnim::WeaponState;
    using EvadeState = HeroAnim::EvadeState;
    using MoveState = HeroMotor::MoveState;
    using ClimbMove = HeroClimb::ClimbState;
    struct Value {
        const char* name;
        int actual, expected;
    };
// Turns one entry into its printed name, its actual value and the expected one:
// STIN_VALUE(MainState, Sneak, 8) becomes {"MainState::Sneak", static_cast<int>(MainState::Sneak),
// 8}. The enumeration has to be written by its local alias, since the same token serves as text
// and as type.
#define STIN_VALUE(E, V, N) Value{#E "::" #V, static_cast<int>(E::V), N}
    // ClimbState here is HeroAnim's and ClimbMove is HeroClimb's. Their numbers differ for the
    // same name: Climb is 8 in the first and 5 in the second, so the two must not be converted
    // into each other by value. An enumerator added later is checked only once it has a row here.
    const Value values[] = {
        STIN_VALUE(MainState, Normal, 0), STIN_VALUE(MainState, Jumping, 1), STIN_VALUE(MainState, Falling, 2),
        STIN_VALUE(MainState, Landing, 3), STIN_VALUE(MainState, Climbing, 4), STIN_VALUE(MainState, Swimming, 5),
        STIN_VALUE(MainState, Balance, 6), STIN_VALUE(MainState, Physic, 7), STIN_VALUE(MainState, Sneak, 8),
        STIN_VALUE(MainState, Evade, 9), STIN_VALUE(MainState, Combat, 10),

        STIN_VALUE(WeaponState, Unarmed, 0), STIN_VALUE(WeaponState, Sword, 1), STIN_VALUE(WeaponState, Bow, 2),
        STIN_VALUE(WeaponState, Rifle, 3), STIN_VALUE(WeaponState, Pistol, 4), STIN_VALUE(WeaponState, None, 5),

        STIN_VALUE(ActionState, Attack_L1, 0), STIN_VALUE(ActionState, Attack_L2, 1),
        STIN_VALUE(ActionState, Attack_L3, 2), STIN_VALUE(ActionState, Attack_R1, 3),
        STIN_VALUE(ActionState, Attack_R2, 4), STIN_VALUE(ActionState, Attack_R3, 5),
        STIN_VALUE(ActionState, Unarmed_L1, 6), STIN_VALUE(ActionState, Unarmed_L2, 7),
        STIN_VALUE(ActionState, Unarmed_R1, 8), STIN_VALUE(ActionState, Unarmed_R2, 9),
        STIN_VALUE(ActionState, DrawSword, 10), STIN_VALUE(ActionState, ThrowShuriken, 11),
        STIN_VALUE(ActionState, Dance1, 12), STIN_VALUE(ActionState, Dance2, 13), STIN_VALUE(ActionState, Dance3, 14),
        STIN_VALUE(ActionState, PullLever, 15), STIN_VALUE(ActionState, PushButton, 16),
        STIN_VALUE(ActionState, ShootBow, 17), STIN_VALUE(ActionState, DrawBow, 18),
        STIN_VALUE(ActionState, ShootRifle, 19), STIN_VALUE(ActionState, DrawRifle, 20),
        STIN_VALUE(ActionState, ReloadRifle, 21), STIN_VALUE(ActionState, ShootPistol, 22),
        STIN_VALUE(ActionState, DrawPistol, 23), STIN_VALUE(ActionState, ReloadPistol, 24),
        STIN_VALUE(ActionState, None, 25),

        STIN_VALUE(EvadeState, Forward, 0), STIN_VALUE(EvadeState, Backward, 1), STIN_VALUE(EvadeState, Left, 2),
        STIN_VALUE(EvadeState, Right, 3), STIN_VALUE(EvadeState, None, 4),

        STIN_VALUE(ClimbState, WallClimb, 0), STIN_VALUE(ClimbState, WallJump, 1), STIN_VALUE(ClimbState, Overhang, 2),
        STIN_VALUE(ClimbState, Prepare, 3), STIN_VALUE(ClimbState, PreShort, 4), STIN_VALUE(ClimbState, PreOh, 5),
        STIN_VALUE(ClimbState, Ledge, 6), STIN_VALUE(ClimbState, Catch, 7), STIN_VALUE(ClimbState, Climb, 8),
        STIN_VALUE(ClimbState, Short, 9), STIN_VALUE(ClimbState, Edge, 10), STIN_VALUE(ClimbState, Corner, 11),
        STIN_VALUE(ClimbState, HangL, 12), STIN_VALUE(ClimbState, HangR, 13), STIN_VALUE(ClimbState, Top, 14),
        STIN_VALUE(ClimbState, None, 15),

        STIN_VALUE(MoveState, Normal, 0), STIN_VALUE(MoveState, Evade, 1), STIN_VALUE(MoveState, Walking, 2),
        STIN_VALUE(MoveState, Sprinting, 3), STIN_VALUE(MoveState, Sneaking, 4), STIN_VALUE(MoveState, Balancing, 5),
        STIN_VALUE(MoveState, CombatStance, 6),

        STIN_VALUE(ClimbMove, WallClimb, 0), STIN_VALUE(ClimbMove, LedgeJump, 1), STIN_VALUE(ClimbMove, WallJump, 2),
        STIN_VALUE(ClimbMove, Prepare, 3), STIN_VALUE(ClimbMove, PreShort, 4), STIN_VALUE(ClimbMove, Climb, 5),
        STIN_VALUE(ClimbMove, Edge, 6), STIN_VALUE(ClimbMove, Overhang, 7), STIN_VALUE(ClimbMove, Top, 8),
        STIN_VALUE(ClimbMove, Corner, 9), STIN_VALUE(ClimbMove, None, 10),
    };
#undef STIN_VALUE
    for (const Value& v : values) EXPECT_EQ(v.expected, v.actual) << v.name;
}

// Falling is the value from construction, read before any frame has run. The first frame then runs
// the start step, which also links the HUD and the hero's components.
TEST(HeroRig, a_new_hero_anim_falls_and_its_start_makes_it_normal) {
    HeroRig rig;
    EXPECT_EQ(MainState::Falling, rig.anim->mainState);
    rig.frame();
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    EXPECT_EQ(HeroAnim::WeaponState::None, rig.anim->weaponState);
    EXPECT_EQ("land", rig.anim->impactM);
    EXPECT_EQ(rig.hud, rig.anim->guisSkriptt.get());
    // The link goes both ways: HeroAnim holds the HUD, and the HUD holds HeroAnim, the motor and
    // the swim component.
    EXPECT_EQ(rig.anim, rig.hud->heroanim.get());
    EXPECT_EQ(rig.motor, rig.hud->motor.get());
    EXPECT_EQ(rig.swim, rig.hud->swim.get());
}

// Every pair of start orders wires the same listeners: events reach HeroAnim and come back to the motor.
TEST(HeroRig, start_steps_in_any_order_wire_the_same_events) {
    // Must begin in sorted order: next_permutation moves on from the current arrangement and
    // returns false after the last one, so an unsorted start would skip the orders before it.
    std::vector<std::string> order = {"HeroAnim", "HeroCamera", "HeroClimb", "HeroMotor", "HeroPhysic", "HeroSwim"};
    int permutation = 0;
    // The continue below jumps to the loop's condition, which still advances the order. Counts 0,
    // 37, 74 and so on up to 703 pass, which makes 20 orders, each run with the HUD first and
    // last.
    do {
        // Every 37th of the 720 orders: each component still takes each place.
        if (permutation++ % 37 != 0) continue;
        for (bool guiFirst : {false, true}) {
            HeroRig rig(order, guiFirst);
            rig.frame();
            // Five names are enough to identify the order, since the sixth is the one left over.
            SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2] + " " + order[3] + " " + order[4] +
                         (guiFirst ? ", HUD first" : ", HUD last"));
            // From here each call raises one component's event and checks its effect, so a
            // listener that some start order failed to connect shows up as a wrong state.
            rig.motor->doBalanceDel(true);
            EXPECT_EQ(MainState::Balance, rig.anim->mainState);
            rig.climb->doClimbDel("Ledge");
            EXPECT_EQ(MainState::Climbing, rig.anim->mainState);
            EXPECT_EQ(HeroMotor::MoveState::Normal, rig.motor->moveState);
            // The opposite direction: HeroAnim raises the event and the motor takes the speed.
            // 0.25 is exact in binary, so nothing is lost on the way.
            rig.anim->doSpeedDel(0.25f);
            EXPECT_FLOAT_EQ(0.25f, rig.motor->curSpeed);
            EXPECT_TRUE(rig.motor->getsSpeed);
            // Set by hand, so the Normal expected next can only come from the "End" event, which
            // has to reach both the motor and HeroAnim.
            rig.motor->moveState = HeroMotor::MoveState::Sneaking;
            rig.phys->doPhysDel("End");
            EXPECT_EQ(HeroMotor::MoveState::Normal, rig.motor->moveState);
            EXPECT_EQ(MainState::Normal, rig.anim->mainState);
            // Takes effect because the motor is not grounded in this rig; the jump test below sets
            // grounded and sees the same event change nothing.
            rig.swim->doSwimDel();
            EXPECT_EQ(MainState::Swimming, rig.anim->mainState);
            EXPECT_EQ(rig.hud, rig.anim->guisSkriptt.get());
            EXPECT_EQ(rig.anim, rig.hud->heroanim.get());
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Raises every climb name on one rig, resetting the four fields before each so that no case
// depends on the one before. The whole table runs twice, with isShort first false and then true.
TEST(HeroAnim, climb_names_set_the_clip_state_and_always_climb) {
    struct Case {
        const char* name;
        ClimbState state;
        int isShort;  // -1 unchanged
        // True for Edge alone; the other names leave climbMotion as it was.
        bool clearsClimbMotion;
    };
    const Case cases[] = {
        {"None", ClimbState::None, 0, false},         {"WallClimb", ClimbState::WallClimb, -1, false},
        {"WallJump", ClimbState::WallJump, -1, false}, {"PreOh", ClimbState::PreOh, -1, false},
        {"Overhang", ClimbState::Overhang, 0, false},  {"Prepare", ClimbState::Prepare, -1, false},
        {"PreShort", ClimbState::PreShort, -1, false}, {"Ledge", ClimbState::Ledge, -1, false},
        {"Catch", ClimbState::Catch, -1, false},       {"Corner", ClimbState::Corner, -1, false},
        {"HangL", ClimbState::HangL, -1, false},       {"HangR", ClimbState::HangR, -1, false},
        {"Climb", ClimbState::Climb, 0, false},        {"Short", ClimbState::Short, 1, false},
        {"Edge", ClimbState::Edge, -1, true},          {"Top", ClimbState::Top, -1, false},
        {"Bogus", ClimbState::Catch, -1, false},  // unknown: the state set before stays
    };
    HeroRig rig;
    rig.frame();
    // Both starting values are needed to tell "unchanged" from "set". Starting from true, Ledge
    // keeps true while Climb gives false; starting from false, Short gives true.
    for (bool shortBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The value an unknown name has to leave in place, which is why "Bogus" expects Catch.
            rig.anim->climbState = ClimbState::Catch;
            rig.anim->isShort = shortBefore;
            rig.anim->climbMotion = true;
            // Moved away from Climbing, so each name, "None" and "Bogus" included, must bring that
            // state about itself.
            rig.anim->mainState = MainState::Normal;
            rig.climb->doClimbDel(c.name);
            EXPECT_EQ(c.state, rig.anim->climbState);
            EXPECT_EQ(MainState::Climbing, rig.anim->mainState);
            // A negative entry expects the old value, 1 expects true and 0 expects false.
            EXPECT_EQ(c.isShort < 0 ? shortBefore : c.isShort == 1, rig.anim->isShort);
            EXPECT_EQ(!c.clearsClimbMotion, rig.anim->climbMotion);
        }
    }
}

// W, S, A and D each choose a roll, switch to Evade and save the state left behind in
// lastMainState as an integer; from Balance that is 6.
TEST(HeroAnim, evade_names_choose_the_roll_and_save_the_main_state) {
    HeroRig rig;
    rig.frame();
    const std::pair<const char*, HeroAnim::EvadeState> rolls[] = {{"W", HeroAnim::EvadeState::Forward},
                                                                 {"S", HeroAnim::EvadeState::Backward},
                                                                 {"A", HeroAnim::EvadeState::Left},
                                                                 {"D", HeroAnim::EvadeState::Right}};
    for (auto [name, state] : rolls) {
        // Both states are put back for every letter, because the previous one left a roll chosen
        // and the main state at Evade.
        rig.anim->evadeState = HeroAnim::EvadeState::None;
        rig.anim->mainState = MainState::Balance;
        rig.motor->doEvadeDel(name);
        EXPECT_EQ(state, rig.anim->evadeState) << name;
        EXPECT_EQ(MainState::Evade, rig.anim->mainState) << name;
        EXPECT_EQ(static_cast<int>(MainState::Balance), rig.anim->lastMainState) << name;
    }
    // Another name switches to Evade only while a roll is already chosen.
    rig.anim->evadeState = HeroAnim::EvadeState::None;
    rig.anim->mainState = MainState::Normal;
    // With no roll chosen, the unknown name changes nothing.
    rig.motor->doEvadeDel("X");
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    // With a roll already chosen, the same name keeps Left and still switches to Evade.
    rig.anim->evadeState = HeroAnim::EvadeState::Left;
    rig.motor->doEvadeDel("X");
    EXPECT_EQ(HeroAnim::EvadeState::Left, rig.anim->evadeState);
    EXPECT_EQ(MainState::Evade, rig.anim->mainState);
}

// Ends several evades through EvadeReset() and checks which state comes back. Balance is not
// restored but becomes Normal, or Combat with a weapon in hand; Sneak returns unchanged. The last
// part follows the delayed effects on the motor and on kotoul.
TEST(HeroAnim, an_evade_started_on_a_beam_ends_in_normal_or_combat_and_releases_the_motor) {
    HeroRig rig;
    rig.frame();
    rig.anim->mainState = MainState::Balance;
    rig.motor->doEvadeDel("W");
    // Set by hand, so the reset has something to release.
    rig.motor->isDoubleTap = true;
    rig.anim->EvadeReset();
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    EXPECT_EQ(HeroAnim::EvadeState::None, rig.anim->evadeState);
    EXPECT_FALSE(rig.motor->isDoubleTap) << "doSwitchDel with false ends the motor's push";
    // Still false right after the reset. It becomes true with the motor's delayed return, which
    // the last part checks.
    EXPECT_FALSE(rig.motor->isAfterTap);
    // A new object is active, and an active sword_Hand counts as a weapon in hand from here on.
    GameObject* sword = rig.engine.world().createObject("sword_Hand");
    rig.anim->sword_Hand = sword;
    rig.anim->mainState = MainState::Sneak;
    rig.motor->doEvadeDel("S");
    rig.anim->EvadeReset();
    EXPECT_EQ(MainState::Sneak, rig.anim->mainState) << "other saved states come back as they were";
    // Falling is not restored either; with the sword in hand the evade ends in Combat.
    rig.anim->mainState = MainState::Falling;
    rig.motor->doEvadeDel("S");
    rig.anim->EvadeReset();
    EXPECT_EQ(MainState::Combat, rig.anim->mainState) << "a weapon in hand gives Combat";
    // The motor returns to Normal 0.2 s after the end, and kotoul clears 0.5 s after it.
    sword->setActive(false);
    rig.anim->kotoul = true;
    // Put into Evade, so the return to Normal can be seen to wait for the delay.
    rig.motor->moveState = HeroMotor::MoveState::Evade;
    rig.anim->EvadeReset();
    // Taken right after the reset, since both delays count from it. Checking at 0.19 and 0.21 puts
    // the motor's 0.2 s between two readings, and kotoul, still set at 0.21, must be clear by
    // 0.51.
    const double end = Time::time;
    rig.until(end + 0.19);
    EXPECT_EQ(HeroMotor::MoveState::Evade, rig.motor->moveState);
    rig.until(end + 0.21);
    EXPECT_EQ(HeroMotor::MoveState::Normal, rig.motor->moveState);
    EXPECT_TRUE(rig.motor->isAfterTap);
    EXPECT_TRUE(rig.anim->kotoul);
    rig.until(end + 0.51);
    EXPECT_FALSE(rig.anim->kotoul);
}

// The end of sneaking depends on lastMainState, not on the current state. Entering from Normal
// saves Normal, so the first round trip returns there.
TEST(HeroAnim, sneak_false_restores_only_a_saved_normal_or_combat) {
    HeroRig rig;
    rig.frame();
    rig.motor->doSneakDel(true);
    EXPECT_EQ(MainState::Sneak, rig.anim->mainState);
    rig.motor->doSneakDel(false);
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    // An evade out of sneaking saves Sneak; the end of sneaking then changes nothing.
    rig.motor->doSneakDel(true);
    // Evading while sneaking overwrites the saved state with Sneak, so the later doSneakDel(false)
    // finds nothing it may restore and leaves Evade in place.
    rig.motor->doEvadeDel("W");
    EXPECT_EQ(static_cast<int>(MainState::Sneak), rig.anim->lastMainState);
    rig.motor->doSneakDel(false);
    EXPECT_EQ(MainState::Evade, rig.anim->mainState);
    // Sneaking from Jumping keeps the saved state it had.
    rig.anim->lastMainState = static_cast<int>(MainState::Combat);
    // Combat was placed in lastMainState just before. If sneaking saved Jumping, that value would
    // be lost and the check below would fail.
    rig.anim->mainState = MainState::Jumping;
    rig.motor->doSneakDel(true);
    EXPECT_EQ(static_cast<int>(MainState::Combat), rig.anim->lastMainState);
}

// Follows one ragdoll from "Start" to "End", with the names that choose clips in between. These
// change standUpM or impactM but not the main state, which stays Physic until the end.
TEST(HeroAnim, physics_names_switch_ragdoll_states_and_landing_clips) {
    HeroRig rig;
    rig.frame();
    // Begins in the middle of an evade, so that "Start" has a roll to cancel.
    rig.anim->evadeState = HeroAnim::EvadeState::Left;
    rig.anim->mainState = MainState::Evade;
    rig.phys->doPhysDel("Start");
    EXPECT_EQ(MainState::Physic, rig.anim->mainState);
    EXPECT_EQ(HeroAnim::EvadeState::None, rig.anim->evadeState) << "the ragdoll ends the evade first";
    rig.phys->doPhysDel("Back");
    EXPECT_EQ("Back", rig.anim->standUpM);
    rig.phys->doPhysDel("Front");
    EXPECT_EQ("Front", rig.anim->standUpM);
    // Not copied as given: Roll_Impact is stored in lower case, and Land likewise, whereas Back
    // and Front keep their spelling.
    rig.phys->doPhysDel("Roll_Impact");
    EXPECT_EQ("roll_impact", rig.anim->impactM);
    rig.phys->doPhysDel("Land");
    EXPECT_EQ("land", rig.anim->impactM);
    // An empty or unknown name is ignored, so the state and the last chosen clip stay as they
    // were.
    rig.phys->doPhysDel("");
    rig.phys->doPhysDel("Other");
    EXPECT_EQ(MainState::Physic, rig.anim->mainState);
    EXPECT_EQ("Front", rig.anim->standUpM);
    rig.phys->doPhysDel("End");
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
}

// Three calls on one rig: ending balance with the bow in hand, ending it without, and starting it.
TEST(HeroAnim, balance_false_gives_combat_with_a_weapon_in_hand) {
    HeroRig rig;
    rig.frame();
    GameObject* bow = rig.engine.world().createObject("bow_Hand");
    // The reference alone is not enough: below it stays set while the object is inactive, and the
    // result changes from Combat to Normal.
    rig.anim->bow_Hand = bow;
    // Raised without a start of balance before it; the result depends on the weapon, not on having
    // balanced.
    rig.motor->doBalanceDel(false);
    EXPECT_EQ(MainState::Combat, rig.anim->mainState);
    bow->setActive(false);
    rig.motor->doBalanceDel(false);
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    rig.motor->doBalanceDel(true);
    EXPECT_EQ(MainState::Balance, rig.anim->mainState);
}

// Two separate checks on one rig: a jump switches to Jumping and clears canLand, and a swim event
// has no effect while the motor is grounded.
TEST(HeroAnim, jump_disarms_landing_and_swim_waits_for_the_air) {
    HeroRig rig;
    rig.frame();
    rig.motor->doJumpDel();
    EXPECT_EQ(MainState::Jumping, rig.anim->mainState);
    EXPECT_FALSE(rig.anim->canLand);
    rig.motor->grounded = true;
    // Replaces the Jumping left by the first check, so the swim event starts from a state on the
    // ground.
    rig.anim->mainState = MainState::Normal;
    rig.swim->doSwimDel();
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
}

// The melee event is for the scene's own listeners: once every start step has run, no hero component
// has subscribed to it.
TEST(HeroAnim, no_hero_component_listens_to_the_melee_event) {
    // One frame is needed before either check: without it no start step has run, and the melee
    // event would have no listeners for that reason alone. The jump event, checked second, rules
    // this out.
    HeroRig rig;
    rig.frame();
    EXPECT_FALSE(rig.anim->doMeleeDel.hasListeners());
    EXPECT_TRUE(rig.motor->doJumpDel.hasListeners()) << "the start steps have subscribed";
}

}  // namespace
}  // namespace stin::test
