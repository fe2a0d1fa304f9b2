// The tutorials' hint triggers, object switches, blink stops and self-hiding notices, in a small scene
// with a hero and a stand-in ragdoll part (tagged "Player" but named otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelScenario.h"

namespace stin::test {
namespace {

// Each path is an object's place in the scene, a colon, then a component and its member. The same
// string is what a scenario watches and the key to look up in a sample, so both uses must match
// exactly.
const std::string kHint = "Canvas/Hint:GameObject.activeSelf";
const std::string kHintText = "Canvas/Hint:Text.text";
const std::string kPointer = "Canvas/Hint/Pointer5:GameObject.activeSelf";
const std::string kKept = "Canvas/Hint/Kept:GameObject.activeSelf";
const std::string kControl = "Canvas/Control:GameObject.activeSelf";
const std::string kBlinking = "Canvas/Blink:BlinkingHighlight.blinking";
const std::string kBlinkAnimator = "Canvas/Blink:Animator.enabled";
constexpr const char* kRagdoll = "Ragdoll:Transform.position";

// Only prepares the run: a test adds its own watches, stored values and timed steps to the
// returned scenario and then calls run, after which frameAt can be asked for samples.
LevelScenario hints(double seconds) {
    LevelScenario s(seconds, LevelScenario::k60Fps, LevelScenario::testScene("hints.json"));
    for (const std::string& w : {kHint, kHintText, kPointer, kKept, kControl, kBlinking, kBlinkAnimator}) s.watch(w);
    return s;
}

TEST(tutorial, only_the_hero_named_ninja_shows_a_hint_which_blinks_its_control_until_an_ending_trigger) {
    LevelScenario s = hints(9.0);
    // The ragdoll part goes to the very spot the hero is put on a second later. The trigger is the
    // same for both, so the hint missing at 1.4 and showing at 1.7 can only come from who entered
    // it.
    s.set(0.5, kRagdoll, Json{10, 0, 0});
    s.set(1.5, HeroScenario::kPosition, Json{10, 0, 0});
    s.set(5.0, HeroScenario::kPosition, Json{40, 0, 0});
    s.show(6.0, "Canvas/Control", false);
    s.run();
    EXPECT_FALSE(s.frameAt(0.05)[kPointer].get<bool>()) << "the scene leaves the pointers on; the hints switch hides them";
    EXPECT_FALSE(s.frameAt(1.4)[kHint].get<bool>()) << "a ragdoll part is tagged \"Player\" but is not the hero";
    const Json& shown = s.frameAt(1.7);
    EXPECT_TRUE(shown[kHint].get<bool>());
    EXPECT_TRUE(shown[kControl].get<bool>());
    EXPECT_EQ("Tip: Press D 》for side climbing", shown[kHintText]) << "worded for the keyboard in use";
    EXPECT_FALSE(shown[kBlinking].get<bool>()) << "the first blink step comes 1 s later";
    // The times fit a blink step each second counted from the hero's arrival at 1.5: the first at
    // 2.5, then 3.5, 4.5, 5.5 and 6.5. The checks here and below sit between those steps.
    EXPECT_TRUE(s.frameAt(2.7)[kBlinking].get<bool>());
    EXPECT_TRUE(s.frameAt(4.9)[kBlinking].get<bool>());
    // The ending trigger clears the hint and its pointers and stops its own blinking, with the animator
    // off 0.3 s later; the first hint blinks its control again while the control shows.
    const Json& ended = s.frameAt(5.2);
    EXPECT_FALSE(ended[kHint].get<bool>());
    EXPECT_FALSE(ended[kPointer].get<bool>());
    EXPECT_FALSE(ended[kBlinking].get<bool>());
    EXPECT_TRUE(ended[kKept].get<bool>()) << "only the first six children are pointers";
    // Read in a narrow gap: the animator goes off at about 5.3, and the first hint's next step at
    // about 5.5 starts the blinking again, which the check at 5.9 sees.
    EXPECT_FALSE(s.frameAt(5.45)[kBlinkAnimator].get<bool>());
    EXPECT_TRUE(s.frameAt(5.9)[kBlinking].get<bool>());
    // Once the control is hidden, the next blink step stops it.
    EXPECT_FALSE(s.frameAt(6.8)[kBlinking].get<bool>());
    EXPECT_FALSE(s.frameAt(7.2)[kBlinkAnimator].get<bool>());
    // Two more steps would have come by now, so this shows that the blinking stays stopped and was
    // not just between steps.
    EXPECT_FALSE(s.frameAt(8.9)[kBlinking].get<bool>());
}

// The Part's texts are the touch screen's; a press of a touch control says a finger plays.
TEST(tutorial, a_hint_names_the_touch_buttons_after_a_touch_and_a_name_without_a_hint_keeps_the_last_text) {
    LevelScenario s = hints(4.0);
    // The touch has to come before the hero reaches the trigger at 0.5, because the wording is
    // expected to follow the input last used when the hint is shown.
    s.touch("Up", 0.2, 0.3);
    s.set(0.5, HeroScenario::kPosition, Json{10, 0, 0});
    // The trigger at x 30 has a name with no hint of its own. The hint object must still be
    // showing afterwards, with the earlier text in it.
    s.set(1.5, HeroScenario::kPosition, Json{30, 0, 0});
    s.run();
    EXPECT_EQ("Tip: Press arrows Right 》for side climbing", s.frameAt(1.0)[kHintText]);
    EXPECT_TRUE(s.frameAt(1.7)[kHint].get<bool>());
    EXPECT_EQ("Tip: Press arrows Right 》for side climbing", s.frameAt(1.7)[kHintText]);
}

// The keep-climbing hint waits for the climb control: its first use hides the control, later ones not.
TEST(tutorial, the_keep_climbing_hint_hides_its_control_at_the_first_use_of_the_climb_control_after_it) {
    LevelScenario s = hints(3.0);
    s.watch("Vylest1:tutorial.okno2");
    // A use before the hint has been shown, which must not count: okno2 is still false at 0.4 and
    // the control is still there at 1.4.
    s.call(0.3, "Vylest1:tutorial.splhani");
    s.set(0.5, HeroScenario::kPosition, Json{50, 0, 0});
    // The first use with okno2 set. It hides the control and clears okno2 again, and that cleared
    // flag is what makes the later call do nothing.
    s.call(1.5, "Vylest1:tutorial.splhani");
    // The control is brought back by hand so that the call at 2.5 has something to hide. Without
    // this step the final check could not tell a repeated hide from none.
    s.show(2.0, "Canvas/Control", true);
    s.call(2.5, "Vylest1:tutorial.splhani");
    s.run();
    EXPECT_FALSE(s.frameAt(0.4)["Vylest1:tutorial.okno2"].get<bool>());
    EXPECT_TRUE(s.frameAt(1.4)["Vylest1:tutorial.okno2"].get<bool>());
    EXPECT_TRUE(s.frameAt(1.4)[kControl].get<bool>());
    EXPECT_EQ("Tip: Hold W to keep climbing up", s.frameAt(1.4)[kHintText]);
    EXPECT_FALSE(s.frameAt(1.6)[kControl].get<bool>());
    EXPECT_FALSE(s.frameAt(1.6)["Vylest1:tutorial.okno2"].get<bool>());
    EXPECT_TRUE(s.frameAt(2.9)[kControl].get<bool>()) << "once";
}

TEST(tutorial, the_enemy_hint_hides_after_5_s_unless_another_hint_comes_first) {
    // The flag is also the expected visibility at 6.0. Alone, the hint shown at 0.5 is gone by
    // 5.5; with another hint at 2.5, the first one's pending hide must not take the newer one
    // down.
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another hint after 2 s" : "alone");
        LevelScenario s = hints(8.0);
        s.set(0.5, HeroScenario::kPosition, Json{20, 0, 0});
        if (another) s.set(2.5, HeroScenario::kPosition, Json{10, 0, 0});
        s.run();
        EXPECT_TRUE(s.frameAt(0.7)[kHint].get<bool>());
        EXPECT_EQ(another, s.frameAt(6.0)[kHint].get<bool>());
        // The text is compared in both cases, even when the hint is hidden: hiding switches the
        // object off but leaves its last wording in place.
        EXPECT_EQ(another ? "Tip: Press D 》for side climbing"
                          : "Tip: Look for arrows to use the bow or sword (left Ctrl or the mouse to strike) to kill your enemies",
                  s.frameAt(6.0)[kHintText]);
    }
}

TEST(TutorialTriggers, any_player_tagged_body_switches_its_objects_goes_and_hides_its_notice_8_s_later) {
    LevelScenario s = hints(10.0);
    s.watch("Gate:GameObject.activeSelf").watch("Bridge:GameObject.activeSelf").watch("Switch:GameObject.activeSelf")
        .watch("Canvas/Notice:GameObject.activeSelf").watch("Canvas/Notice:TimeHide.Timed");
    // Left alone, the notice would hide itself after about 3 s, as the paused test below shows,
    // and the switch's 8 s could not be seen.
    s.set(0.0, "Canvas/Notice:TimeHide.Timed", 60.0f);  // this notice waits for the switch's own timer
    // The ragdoll part is used on purpose: unlike the hint triggers, this switch goes by the tag
    // alone, so a body that is not the hero sets it off.
    s.set(0.5, kRagdoll, Json{10, 0, 10});
    s.run();
    const Json& after = s.frameAt(0.8);
    EXPECT_FALSE(after["Gate:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(after["Bridge:GameObject.activeSelf"].get<bool>());
    EXPECT_FALSE(after["Switch:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(after["Canvas/Notice:GameObject.activeSelf"].get<bool>());
    // Touched at 0.5, the switch should hide the notice at 8.5, and the two checks at 8.3 and 8.7
    // close in on that moment from both sides. The switch object itself has been inactive since
    // the touch, so its timer has to outlast that.
    EXPECT_TRUE(s.frameAt(8.3)["Canvas/Notice:GameObject.activeSelf"].get<bool>());
    EXPECT_FALSE(s.frameAt(8.7)["Canvas/Notice:GameObject.activeSelf"].get<bool>());
}

TEST(HideTrigger, stops_its_group_blinking_once_and_is_gone_from_the_start_with_hints_off) {
    // A stored 0 means hints on and 1 means hints off.
    for (const int tutorialKey : {0, 1}) {
        SCOPED_TRACE(tutorialKey);
        LevelScenario s = hints(2.0);
        s.store("tutorial", intValue(tutorialKey));
        s.watch("StopBlink:GameObject.activeSelf").watch("Canvas/Highlights/A:Animator.currentState")
            .watch("Canvas/Highlights/B:Animator.currentState");
        s.set(0.5, kRagdoll, Json{20, 0, 10});
        s.run();
        EXPECT_EQ(tutorialKey == 0, s.frameAt(0.1)["StopBlink:GameObject.activeSelf"].get<bool>());
        EXPECT_FALSE(s.frameAt(0.8)["StopBlink:GameObject.activeSelf"].get<bool>());
        // With hints off the trigger is inactive before the ragdoll part arrives, so nothing tells
        // the highlights to stop and they are still in their idle state.
        const char* state = tutorialKey == 0 ? "stop" : "idle";
        EXPECT_EQ(state, s.frameAt(0.8)["Canvas/Highlights/A:Animator.currentState"]);
        EXPECT_EQ(state, s.frameAt(0.8)["Canvas/Highlights/B:Animator.currentState"]);
    }
}

// The parameter is the frame time in seconds, so the same real-time limits are checked at several
// frame rates.
class TimeHidePaused : public testing::TestWithParam<double> {};

// Shown over a stopped game, the notice runs time for its 3 s, then leaves the game almost stopped.
TEST_P(TimeHidePaused, a_notice_shown_while_paused_runs_time_for_its_seconds_and_then_almost_stops_it) {
    LevelScenario s(6.0, GetParam(), LevelScenario::testScene("hints.json"));
    s.watch("Canvas/Notice:GameObject.activeSelf").watch("timeScale").watch("Canvas/Notice:TimeHide.Pause");
    // The scenario's own clock is not slowed by the time scale: the step at 1.0 still happens with
    // the game stopped from 0.5 on.
    s.set(0.5, "timeScale", 0.0f);
    s.show(1.0, "Canvas/Notice", true);
    s.run();
    EXPECT_EQ(0.0f, s.frameAt(0.9)["timeScale"].get<float>());
    EXPECT_EQ(1.0f, s.frameAt(1.1)["timeScale"].get<float>());
    EXPECT_TRUE(s.frameAt(1.1)["Canvas/Notice:TimeHide.Pause"].get<bool>());
    // Shown at 1.0 and up for 3 s, the notice should go at 4.0; the checks at 3.9 and 4.2 leave
    // room for a frame's error at the slowest rate.
    EXPECT_TRUE(s.frameAt(3.9)["Canvas/Notice:GameObject.activeSelf"].get<bool>());
    const Json& hidden = s.frameAt(4.2);
    EXPECT_FALSE(hidden["Canvas/Notice:GameObject.activeSelf"].get<bool>());
    EXPECT_FLOAT_EQ(0.0001f, hidden["timeScale"].get<float>());
    EXPECT_FALSE(hidden["Canvas/Notice:TimeHide.Pause"].get<bool>());
    // The scale has to stay at this tiny value to the end of the run; neither full speed nor an
    // exact 0 is accepted.
    EXPECT_FLOAT_EQ(0.0001f, s.frameAt(6.0)["timeScale"].get<float>());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimeHidePaused, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

}  // namespace
}  // namespace stin::test

namespace stin::test {
namespace {

// The switch lies under HintsOn, so it is hidden along with it while hints are off. The case that
// starts with 1 stored calls it in that state and still expects the change to take effect.
const std::string kSwitch = "Canvas/Options/HintsOn/HintsSwitch";
const std::string kSwitchShown = "Canvas/Options/HintsOn:GameObject.activeSelf";
const std::string kToggle = "Canvas/Options/HintsToggle";

// Each change of the switch flips it; the first one from hints on stores them off and clears a hint shown.
TEST(tutorial, the_hints_switch_starts_as_stored_and_each_change_stores_the_other_way) {
    struct Case {
        int stored, changes, storedAfter;
        bool shownAtStart, shownAfter;
    };
    // In the second case the calls at 1.0 and 2.0 take the stored value from 0 to 1 and back to 0,
    // so the switch is shown at the start and again at the end.
    for (const Case& c : {Case{0, 1, 1, true, false}, Case{0, 2, 0, true, true}, Case{1, 1, 0, false, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " then " + std::to_string(c.changes) + " changes");
        LevelScenario s = hints(4.0);
        s.store("tutorial", intValue(c.stored));
        s.watch(kSwitchShown).watch(kToggle + ":Toggle.isOn");
        s.set(0.5, HeroScenario::kPosition, Json{10, 0, 0});
        for (int i = 0; i < c.changes; ++i) s.call(1.0 + i, kSwitch + ":tutorial.UplneVypnout");
        // The stored value is read from the run's result, as it is not among the watched paths in
        // the samples.
        const Json r = s.run();
        EXPECT_EQ(c.stored != 1, s.frameAt(0.1)[kToggle + ":Toggle.isOn"].get<bool>());
        EXPECT_EQ(c.shownAtStart, s.frameAt(0.1)[kSwitchShown].get<bool>());
        EXPECT_EQ(c.shownAfter, s.frameAt(3.9)[kSwitchShown].get<bool>());
        EXPECT_EQ(c.storedAfter, r["store"]["tutorial"]["int"].get<int>());
        if (c.stored == 0) {
            // Read at 1.2, after the first change at 1.0 and before a second one at 2.0 could turn
            // hints on again.
            EXPECT_FALSE(s.frameAt(1.2)[kHint].get<bool>()) << "switching off clears the hint";
        }
    }
}

// One order of clearing the three target groups, numbered from 0. The time in thirdSeen must be
// the even second at or after group 2 is destroyed, since the test takes it as given and does not
// work it out.
struct Clearing {
    const char* name;
    std::vector<std::pair<double, int>> destroyed;  // when, which group
    double thirdSeen;                                 // the check that found the third group cleared
};

class tutorialShootCourse : public testing::TestWithParam<Clearing> {};

// Checks run every 2 s from 2 s; each cleared group opens its stage once, in any order, and the third
// loads the campaign's first scene 4 s after the check that saw it.
TEST_P(tutorialShootCourse, each_cleared_group_opens_its_stage_and_the_third_loads_the_campaign_4_s_later) {
    const Clearing& c = GetParam();
    double lastCheck = 0;
    // Rounds each time up to the next even second, when a check can first see the group gone: 2.5
    // gives 4, while 4.5 and 5.5 both give 6. The latest of these is when all stages should be
    // open.
    for (const auto& [t, group] : c.destroyed) lastCheck = std::max(lastCheck, 2.0 * std::ceil(t / 2.0));
    // Long enough for both the last stage and the scene change. In both cases the change is due at
    // 4 + 4 = 8, so the run lasts 8.5 s.
    LevelScenario s(std::max(lastCheck, c.thirdSeen + 4.0) + 0.5, LevelScenario::k60Fps, LevelScenario::testScene("course.json"));
    s.store("level", intValue(2));
    s.watch("Course:tutorialShoot.konec1").watch("Course:tutorialShoot.konec2").watch("Course:tutorialShoot.konec3");
    for (const char* o : {"A0", "A2", "A3", "B0", "B2", "B3", "C0", "C1", "C2"}) s.watch(std::string("Stages/") + o + ":GameObject.activeSelf");
    // Group g owns the targets from 3g to 3g + 2, so group 1 is T3, T4 and T5. All three are
    // destroyed at the same moment.
    for (const auto& [t, group] : c.destroyed)
        for (int i = 0; i < 3; ++i) s.call(t, "Targets/T" + std::to_string(3 * group + i) + ":Hit.DestroyIt");
    const Json r = s.run();
    // Only when one check sees all three groups can the flags all be false just before it. In the
    // other case group 2 is seen at 4 and the rest at 6, so konec3 is already set by then.
    if (c.destroyed.size() == 3 && lastCheck == c.thirdSeen) {
        const Json& before = s.frameAt(lastCheck - 0.05);
        for (const char* k : {"konec1", "konec2", "konec3"}) EXPECT_FALSE(before[std::string("Course:tutorialShoot.") + k].get<bool>());
    }
    // This sample must come before the campaign's scene replaces the course, so a new case needs
    // its last check earlier than thirdSeen plus 4.
    const Json& open = s.frameAt(lastCheck + 0.1);
    for (const char* o : {"A0", "A2", "B0", "B2", "C0", "C1"}) EXPECT_TRUE(open[std::string("Stages/") + o + ":GameObject.activeSelf"].get<bool>()) << o;
    for (const char* o : {"A3", "B3", "C2"}) EXPECT_FALSE(open[std::string("Stages/") + o + ":GameObject.activeSelf"].get<bool>()) << o;
    // The load is timed from the third group's check and not from the last one: with that group
    // cleared first, the scene still changes at 8 although the others were only seen at 6.
    EXPECT_EQ("course", s.frameAt(c.thirdSeen + 3.9)["scene"]);
    EXPECT_EQ("1_Hradek", s.frameAt(c.thirdSeen + 4.3)["scene"]);
    EXPECT_EQ(2, r["store"]["level"]["int"].get<int>()) << "the stored level is left alone";
}

// The first case puts all nine hits between the checks at 2 and 4, the last just 0.1 s before the
// second. The names become part of the test names, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, tutorialShootCourse,
    testing::Values(Clearing{"AllNineInOneWindow", {{2.5, 0}, {2.6, 1}, {3.9, 2}}, 4.0},
                    Clearing{"LastGroupFirst", {{2.5, 2}, {4.5, 0}, {5.5, 1}}, 4.0}),
    [](const testing::TestParamInfo<Clearing>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace stin::test
