/*
 * Plays scripted input against a whole scenario and checks the bow, the guns and the throwing star
 * from the samples it records. Each test first lists the values to watch and the timed presses,
 * then calls run, and only afterwards looks samples up by time. A watched object that does not
 * exist reads as null, which is how the tests tell when an arrow or star comes into being. The bow
 * tests repeat at several frame times, so their limits allow for a frame where needed; the others
 * run at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "CombatScenario.h"

namespace stin::test {
namespace {

constexpr const char* kArrows = "#Player:HeroAnim.celkemSipy";
constexpr const char* kDrawing = "#Player:HeroAnim.odpocet";
constexpr const char* kCamera = "Main Camera:Animator.currentState";
constexpr const char* kSpeeds = "#Player:Animation.playingSpeeds";
constexpr const char* kNoArrows = "HUD/HeroHud/NoArrows:GameObject.activeSelf";

// The bow drawn with `arrows` normal arrows, watching the draw.
HeroScenario withBow(double seconds, double dt, int arrows) {
    // The scenario is returned before it runs, so the caller can still add watches and input. Both
    // arrow counts are written at 0.1 s, ahead of the bow button at 0.5 s, so the draw already
    // finds them.
    HeroScenario s = combat(seconds, dt);
    s.watch(kArrows).watch(kDrawing).watch(kCamera).watch(kSpeeds).watch(kNoArrows);
    s.set(0.1, "#Player:HeroAnim.pocetSipu", arrows).set(0.1, kArrows, arrows);
    click(s, 0.5, kBowButton);
    return s;
}

// The first sample from 1 s on (once the arrows are handed out) where the value is seen.
double firstTime(const HeroScenario& s, const char* path, const Json& value) {
    for (const Json& sample : s.samples)
        if (sample["time"].get<double>() > 1.0 && sample[path] == value) return sample["time"].get<double>();
    // This does not stop the test: the caller goes on with -1 as the time, so later failures may
    // only follow from this one.
    ADD_FAILURE() << path << " never became " << value;
    return -1;
}

float clipSpeed(const Json& sample, const char* clip) {
    // Names and speeds are parallel lists, so the index of the clip finds its speed. A clip that
    // is not playing gives NaN, which equals nothing and so fails a comparison with any expected
    // speed.
    const Json& names = sample[kPlaying];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == clip) return sample[kSpeeds][i].get<float>();
    return NAN;
}

class BowDraw : public testing::TestWithParam<double> {};

TEST_P(BowDraw, a_tap_shorter_than_the_draw_still_shoots_when_the_1_33_s_countdown_ends) {
    const double dt = GetParam();
    HeroScenario s = withBow(4.0, dt, 1);
    s.watch("ArrowRoot/Sip:move.speed").touch("Attack", 2.0, 2.1).run();
    // Timed from the frame the countdown flag is first seen rather than from 2.0 s, so the delay
    // in feeling the touch does not count. At 0.02 s a frame the shot must then come 1.33 to 1.35
    // s later.
    const double pressed = firstTime(s, kDrawing, true);
    const double shot = firstTime(s, kArrows, 0);
    EXPECT_GE(shot - pressed, 1.33 - 1e-4);
    EXPECT_LE(shot - pressed, 1.33 + dt + 1e-4) << "in the first frame the countdown is spent";
    EXPECT_FALSE(s.sample(shot)["ArrowRoot/Sip:move.speed"].is_null()) << "the arrow is made in that frame, at the bow";
    EXPECT_TRUE(s.sample(shot - dt)["ArrowRoot/Sip:move.speed"].is_null());
    EXPECT_FALSE(s.sample(shot - dt)[kNoArrows].get<bool>());
    EXPECT_TRUE(s.sample(shot)[kNoArrows].get<bool>()) << "the last arrow shows the message";
}

TEST_P(BowDraw, held_past_the_draw_the_pose_holds_zoomed_in_and_the_release_shoots_in_the_next_frame) {
    const double dt = GetParam();
    HeroScenario s = withBow(7.0, dt, 3);
    s.watch("#Player:HeroAnim.zvukLuk").touch("Attack", 2.0, 3.8).run();
    const double pressed = firstTime(s, kDrawing, true);
    // The two samples straddle the threshold: 0.8 s into the draw 0.53 s are left, at 0.86 s only
    // 0.47 s.
    EXPECT_FALSE(s.sample(pressed + 0.8)["#Player:HeroAnim.zvukLuk"].get<bool>());
    EXPECT_TRUE(s.sample(pressed + 0.86)["#Player:HeroAnim.zvukLuk"].get<bool>()) << "the bow creaks below 0.5 s left";
    // The countdown from about 2.0 s is spent near 3.33 s and the release comes at 3.8 s, so this
    // sample lies within the hold, with no arrow used yet.
    const Json& held = s.sample(3.6);
    EXPECT_EQ(3, held[kArrows]);
    EXPECT_EQ("Zoom", held[kCamera]);
    EXPECT_FLOAT_EQ(0.0f, clipSpeed(held, "bow_shoot")) << "the drawn pose holds";
    const double shot = firstTime(s, kArrows, 2);
    // Taken from the sample itself, because 3.8 s need not fall exactly on a frame.
    const double released = s.sample(3.8)["time"].get<double>();  // the frame the release is felt in
    EXPECT_NEAR(released + dt, shot, 1e-6) << "shot in the frame after the release";
    EXPECT_FLOAT_EQ(1.0f, clipSpeed(s.sample(shot), "bow_shoot"));
    EXPECT_EQ("Zoom", s.sample(shot + 1.4)[kCamera]) << "the zoom lasts 1.5 s after the shot";
    EXPECT_EQ("Aim", s.sample(shot + 1.9)[kCamera]);
}

TEST_P(BowDraw, the_bow_button_without_arrows_shows_the_message_for_4_s) {
    // No attack is pressed: the button at 0.5 s alone brings up the message, so it should go at
    // 4.5 s, between the last two samples.
    HeroScenario s = withBow(5.5, GetParam(), 0);
    s.run();
    EXPECT_TRUE(s.sample(0.6)[kNoArrows].get<bool>());
    EXPECT_TRUE(s.sample(4.4)[kNoArrows].get<bool>());
    EXPECT_FALSE(s.sample(4.6)[kNoArrows].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, BowDraw, timedFrameTimes(), frameRateName);

}  // namespace
}  // namespace stin::test

namespace stin::test {
namespace {

// The rifle and the pistol shoot, draw and reload by their clips alone; no projectile leaves them.
TEST(HeroAnim, the_rifle_and_the_pistol_shoot_while_fire1_is_held_and_reload_on_r) {
    struct Gun {
        // Q steps through the weapons, so the number of taps picks the gun. Five taps 0.25 s apart
        // end at 1.3 s, well before the weapon is read at 1.9 s.
        int qTaps;
        Weapon weapon;
        Action draw, shoot, reload;
        const char* shootClip;
        const char* reloadClip;
    };
    for (const Gun& g : {Gun{4, Weapon::Rifle, Action::DrawRifle, Action::ShootRifle, Action::ReloadRifle,
                             "rifle_shoot", "rifle_reload"},
                         Gun{5, Weapon::Pistol, Action::DrawPistol, Action::ShootPistol, Action::ReloadPistol,
                             "pistol_shoot", "pistol_reload"}}) {
        SCOPED_TRACE(g.shootClip);
        HeroScenario s = combat(5.0, HeroScenario::k60Fps);
        s.watch("#Player:HeroMotor.curSpeed");
        for (int i = 0; i < g.qTaps; ++i) s.tap("Q", 0.3 + 0.25 * i);
        // The steps are spaced so that each action is over before the next: C draws, the trigger
        // is held for 0.4 s, and R comes only once the action is back to None.
        s.tap("C", 2.0).button("Fire1", 3.0, 3.4).tap("R", 4.0).run();
        EXPECT_EQ(of(g.weapon), s.sample(1.9)[kWeapon]);
        EXPECT_EQ(of(g.draw), s.sample(2.1)[kAction]);
        EXPECT_EQ(of(Main::Combat), s.mainState(2.1));
        EXPECT_EQ(of(g.shoot), s.sample(3.05)[kAction]);
        // Any time from zero up will do; the check is that the clip plays, not how far it has got.
        EXPECT_GE(clipTime(s.sample(3.2), g.shootClip), 0.0f);
        EXPECT_FLOAT_EQ(0.0f, s.sample(3.2)["#Player:HeroMotor.curSpeed"].get<float>()) << "the hero stands to shoot";
        EXPECT_EQ(of(Action::None), s.sample(3.9)[kAction]) << "the shot's clip has ended";
        EXPECT_EQ(of(g.reload), s.sample(4.1)[kAction]);
        EXPECT_GE(clipTime(s.sample(4.2), g.reloadClip), 0.0f);
        EXPECT_TRUE(s.samples.back()["ArrowRoot:Transform.position"].is_null());
    }
}

// The star button and T throw whatever the hero holds; the star leaves the hand along the camera's line.
TEST(HeroAnim, the_star_button_throws_a_star_along_the_view_with_or_without_a_weapon) {
    for (bool sword : {false, true}) {
        SCOPED_TRACE(sword ? "sword drawn" : "bare-handed");
        HeroScenario s = combat(3.0, HeroScenario::k60Fps);
        s.watch("hvezda:Transform.position").watch("hvezda:Rigidbody.velocity").watch("Main Camera:Transform.eulerAngles");
        // Leaves 1.5 s for the draw before the throw is pressed.
        if (sword) click(s, 0.5, kSwordButton);
        s.touch("weaponShuriken", 2.0, 2.05).run();
        EXPECT_EQ(of(Action::ThrowShuriken), s.sample(2.05)[kAction]);
        // With the sample at 2.4 s this places the release between 0.2 and 0.4 s after the press.
        EXPECT_TRUE(s.sample(2.2)["hvezda:Transform.position"].is_null()) << "still in the hand";
        const Json& flying = s.sample(2.4);
        ASSERT_TRUE(flying["hvezda:Rigidbody.velocity"].is_array());
        const float yaw = flying["Main Camera:Transform.eulerAngles"][1].get<float>() * Mathf::Deg2Rad;
        const Json& v = flying["hvezda:Rigidbody.velocity"];
        // Yaw turns about the y axis from +z, so its sine gives x and its cosine z. At 30 degrees,
        // 18 m/s would split into 9.0 along x and 15.6 along z.
        EXPECT_NEAR(18.0f * std::sin(yaw), v[0].get<float>(), 0.1f);
        EXPECT_NEAR(18.0f * std::cos(yaw), v[2].get<float>(), 0.1f) << "along the camera's line";
        EXPECT_GT(flying["hvezda:Transform.position"][2].get<float>(), 1.0f) << "away in front of the hero";
        EXPECT_EQ(of(Action::None), s.sample(2.9)[kAction]) << "the throw ends with its clip";
        // The throw must leave the held weapon as it was, drawn sword or none.
        EXPECT_EQ(sword ? of(Weapon::Sword) : of(Weapon::None), s.sample(2.9)[kWeapon]);
    }
}

}  // namespace
}  // namespace stin::test
