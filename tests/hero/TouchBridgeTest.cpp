/*
 * Presses touch buttons on a HeroRig and checks what the hud makes of them: direction flags, axis
 * values, the counter on the animation and the swim inputs. The tests change a button, step a
 * frame and only then read the result. A first frame runs before any input, because it releases
 * all four directions and would otherwise disturb the counts.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"

namespace stin::test {
namespace {

TEST(guiskript, the_first_frame_releases_every_direction_once_and_counterr_ends_at_minus_36) {
    HeroRig rig;
    rig.frame();
    // Four releases at 9 each, one per direction, make -36.
    EXPECT_EQ(-36, rig.anim->counterr);
    EXPECT_TRUE(rig.hud->f && rig.hud->b && rig.hud->l && rig.hud->r);
    rig.frame();
    EXPECT_EQ(-36, rig.anim->counterr) << "released buttons are not released again";
}

TEST(guiskript, a_press_sets_counterr_to_1_and_a_release_takes_9) {
    HeroRig rig;
    rig.frame();
    rig.touch("Up", true);
    rig.frame();
    // A press sets the counter instead of adding to it: it stood at -36 after the first frame and
    // is now 1, not -35.
    EXPECT_EQ(1, rig.anim->counterr);
    EXPECT_TRUE(rig.hud->forwardB);
    EXPECT_FLOAT_EQ(1.0f, rig.hud->axisV);
    EXPECT_TRUE(rig.swim->plavat);
    EXPECT_FLOAT_EQ(1.0f, rig.swim->dopredu);
    EXPECT_FALSE(rig.hud->f);
    // The direct call raises the counter from 1 to 2, so the release below lands on 2 - 9 = -7.
    rig.hud->RRleft();
    EXPECT_EQ(2, rig.anim->counterr);
    rig.touch("Up", false);
    rig.frame();
    EXPECT_EQ(-7, rig.anim->counterr);
    EXPECT_FALSE(rig.swim->plavat);
    EXPECT_FLOAT_EQ(0.0f, rig.swim->dopredu);
    EXPECT_FLOAT_EQ(0.0f, rig.hud->axisV);

    rig.touch("Left", true);
    rig.frame();
    EXPECT_FLOAT_EQ(-1.0f, rig.hud->axisH);
    EXPECT_FLOAT_EQ(-1.0f, rig.swim->dostran);
    rig.touch("Right", true);
    rig.frame();
    EXPECT_FLOAT_EQ(1.0f, rig.hud->axisH) << "right wins over left";
    EXPECT_FLOAT_EQ(1.0f, rig.swim->dostran);
    // Left and Right are both still held here, and the vertical axis takes its value from Down
    // alone.
    rig.touch("Down", true);
    rig.frame();
    EXPECT_FLOAT_EQ(-1.0f, rig.hud->axisV);
    EXPECT_FLOAT_EQ(-1.0f, rig.swim->dopredu);
    EXPECT_TRUE(rig.hud->backwardB);
}

TEST(guiskript, releasing_one_direction_releases_all_until_a_held_one_is_pressed_again) {
    HeroRig rig;
    rig.frame();
    rig.touch("Up", true);
    rig.frame();
    rig.touch("Left", true);
    rig.frame();
    EXPECT_TRUE(rig.hud->forwardB && rig.hud->leftB);
    // Up stays pressed on the touch side, yet releasing Left clears its flag as well.
    rig.touch("Left", false);
    rig.frame();
    EXPECT_FALSE(rig.hud->forwardB || rig.hud->backwardB || rig.hud->leftB || rig.hud->rightB);
    EXPECT_FLOAT_EQ(0.0f, rig.hud->axisV);
    EXPECT_FLOAT_EQ(0.0f, rig.hud->InputGetAxis("Vertical")) << "Up is still held but no longer counts";
    // Ten more frames with Up held change nothing: a press counts when the button goes down, so
    // only a release and a new press bring the axis back to 1.
    rig.frame(10);
    EXPECT_FLOAT_EQ(0.0f, rig.hud->axisV);
    rig.touch("Up", false);
    rig.frame();
    rig.touch("Up", true);
    rig.frame();
    EXPECT_FLOAT_EQ(1.0f, rig.hud->InputGetAxis("Vertical"));
}

TEST(guiskript, input_get_axis_prefers_an_engine_axis_beyond_0_005) {
    struct Case {
        const char* axis;
        float engine;  // a stick value, so the engine axis reads exactly this
        float expected;
    };
    // The limit is strict. With Up and Left held, 0.005 falls back to the touch value, 1 or -1,
    // while 0.0051 is returned as it is. An engine value beyond the limit wins even against the
    // held direction, as -0.5 does over Up.
    const Case cases[] = {
        {"Vertical", 0.005f, 1.0f},     {"Vertical", -0.005f, 1.0f},   {"Vertical", 0.0051f, 0.0051f},
        {"Vertical", -0.5f, -0.5f},     {"Vertical", 0.0f, 1.0f},      {"Horizontal", 0.005f, -1.0f},
        {"Horizontal", 0.2f, 0.2f},     {"Horizontal", -0.0051f, -0.0051f},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps sticks and buttons of the last one out of it.
        HeroRig rig;
        rig.frame();
        rig.touch("Up", true);
        rig.touch("Left", true);
        rig.engine.input().reportStick(c.axis, c.engine);
        rig.frame();
        EXPECT_FLOAT_EQ(c.expected, rig.hud->InputGetAxis(c.axis)) << c.axis << " " << c.engine;
    }
    HeroRig rig;
    rig.frame();
    EXPECT_FLOAT_EQ(0.0f, rig.hud->InputGetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(0.0f, rig.hud->InputGetAxis("Jump"));
    rig.engine.input().reportMouseMotion(20.0f, 0.0f);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.engine.input().getAxis("Mouse X"), rig.hud->InputGetAxis("Mouse X"));
    EXPECT_GT(rig.hud->InputGetAxis("Mouse X"), 0.005f);
}

TEST(guiskript, nothing_changes_while_the_hero_is_a_ragdoll_and_a_release_then_is_not_handled) {
    HeroRig rig;
    rig.frame();
    rig.touch("Up", true);
    rig.frame();
    rig.phys->isRagdoll = true;
    rig.touch("Up", false);
    rig.frame();
    EXPECT_TRUE(rig.hud->f) << "the latch is set";
    EXPECT_TRUE(rig.hud->forwardB) << "but the release changed nothing";
    EXPECT_EQ(1, rig.anim->counterr);
    rig.touch("Down", true);
    rig.frame();
    // Calling the handler directly is ignored too, so the ragdoll check does not depend on how the
    // press arrives.
    rig.hud->RRforward();
    EXPECT_FALSE(rig.hud->backwardB);
    EXPECT_EQ(1, rig.anim->counterr);
    rig.touch("Down", false);
    rig.frame();
    rig.phys->isRagdoll = false;
    // The release of Up was latched in f during the ragdoll, so it is not seen as new afterwards
    // and forwardB stays set. It takes a fresh press and release, the tap below, to clear it.
    rig.frame(5);
    EXPECT_TRUE(rig.hud->forwardB) << "still held for the hero after the ragdoll";
    EXPECT_FLOAT_EQ(1.0f, rig.hud->axisV);
    rig.tapTouch("Up");
    EXPECT_FALSE(rig.hud->forwardB);
}

TEST(guiskript, key_answers_the_climb_button_for_any_name_and_the_jump_button_sets_skok) {
    HeroRig rig;
    rig.frame();
    EXPECT_FALSE(rig.hud->key("E"));
    rig.hud->pull();
    EXPECT_TRUE(rig.hud->key("E"));
    EXPECT_TRUE(rig.hud->key("anything"));
    rig.hud->pull2();
    EXPECT_FALSE(rig.hud->key("E"));
    rig.hud->skokZacatek();
    EXPECT_TRUE(rig.motor->skok);
    rig.hud->skokKonec();
    EXPECT_FALSE(rig.motor->skok);
}

TEST(guiskript, a_press_reaches_a_motor_switched_off_before_its_start_without_harm) {
    HeroRig rig;
    // Switched off before the first frame, the motor has not run its start when the press reaches
    // it.
    rig.motor->setEnabled(false);
    rig.frame();
    rig.touch("Up", true);
    rig.frame();
    EXPECT_TRUE(rig.hud->forwardB);
    EXPECT_FALSE(rig.motor->isDoubleTap);
}

}  // namespace
}  // namespace stin::test
