/*
 * Drives the main menu through scripted clicks, sliders and keys, and checks which pages show,
 * what ends up in the progress store and which scene follows. A scenario gets its stored values,
 * watches and input first, then runs once, and its frames are read at times between the inputs.
 * Tests that store Tutorialokno as 1 skip the tutorial prompt, so Play leads straight to the level
 * select. Those that start a level must also allow for the 0.5 s the menu waits before loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/MenuScenario.h"
#include "support/ContentWithout.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

using M = MenuScenario;

const std::string kGold = "Canvas/MainPage/Gold:Text.text";
const std::string kDifficulty = std::string(M::kContent) + "/DifficultySlider";
const std::string kMusic = std::string(M::kContent) + "/MusicSlider";
const std::string kSound = std::string(M::kContent) + "/SoundSlider";

TEST(mainMenu, a_first_start_shows_the_default_gold_difficulty_and_volumes) {
    M s(0.1);
    s.watch(kGold).watch(kDifficulty + ":Slider.value").watch(kMusic + ":Slider.value").watch(kSound + ":Slider.value");
    s.run();
    const Json& f = s.frameAt(0.1);
    // Nothing was stored beforehand, so these values come from the first-run defaults.
    EXPECT_EQ("Gold: 20", f[kGold]);
    EXPECT_EQ(1.0f, f[kDifficulty + ":Slider.value"].get<float>());
    EXPECT_EQ(1.0f, f[kMusic + ":Slider.value"].get<float>());
    EXPECT_EQ(1.0f, f[kSound + ":Slider.value"].get<float>());
}

TEST(mainMenu, the_tutorial_prompt_comes_once_and_answering_no_opens_the_level_select) {
    M s(2.0);
    s.watchShown(M::kPrompt).watchShown(M::kSelect).watchShown(M::kMain);
    // The second Play starts from the main page again, which is why Back is pressed first. By then
    // the answer is stored and the prompt must stay away.
    s.click(0.2, "Canvas/MainPage/Play")
        .click(0.5, "Canvas/TutorialPrompt/No")
        .click(1.0, "Canvas/LevelSelect/Back")
        .click(1.5, "Canvas/MainPage/Play");
    const Json r = s.run();
    EXPECT_FALSE(s.shown(0.1, M::kPrompt));
    EXPECT_TRUE(s.shown(0.4, M::kPrompt));
    EXPECT_FALSE(s.shown(0.4, M::kSelect));
    EXPECT_FALSE(s.shown(0.7, M::kPrompt));
    EXPECT_TRUE(s.shown(0.7, M::kSelect));
    EXPECT_FALSE(s.shown(0.7, M::kMain));
    EXPECT_TRUE(s.shown(1.2, M::kMain));
    EXPECT_FALSE(s.shown(1.7, M::kPrompt)) << "an answered prompt does not come again";
    EXPECT_TRUE(s.shown(1.7, M::kSelect));
    EXPECT_EQ(1, r["store"]["Tutorialokno"]["int"].get<int>());
}

TEST(mainMenu, accepting_the_tutorial_opens_the_movement_tutorial_behind_the_progress_bar) {
    M s(2.5);
    s.watchShown(M::kMain);
    s.click(0.2, "Canvas/MainPage/Play").click(0.4, "Canvas/TutorialPrompt/Yes");
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    // Yes is pressed at 0.4 s, so the load is due at 0.9 s and the menu must still be there at 0.8
    // s.
    EXPECT_EQ("mainMenu", s.frameAt(0.8)["scene"]) << "the menu waits 0.5 s before it loads";
    EXPECT_EQ("0_Tutorial", s.frameAt(2.5)["scene"]);
    EXPECT_EQ(1, r.result["store"]["Tutorialokno"]["int"].get<int>());
}

// The options' hints switch stays on the page when it turns hints off (only its "On" note hides), and the
// tutorial started next leaves out the triggers that would stop hints blinking.
TEST(mainMenu, the_hints_switch_stores_hints_off_and_the_tutorial_started_next_has_no_hide_triggers) {
    const std::string toggle = std::string(M::kContent) + "/HintsToggle";
    const std::string note = std::string(M::kContent) + "/HintsOn";
    M s(3.5);
    s.watchShown(toggle).watchShown(note).watch(toggle + ":Toggle.isOn").watchShown("Hints/StopBlinking");
    // The options must be open before the switch can be clicked, and closed again before Play is
    // pressed.
    s.click(0.1, "Canvas/MainPage/EnableOptions").click(0.3, toggle);
    s.click(0.5, "Canvas/OptionsWindow/Content/Back").click(0.7, "Canvas/MainPage/Play").click(0.9, "Canvas/TutorialPrompt/Yes");
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    EXPECT_TRUE(s.frameAt(0.2)[toggle + ":Toggle.isOn"].get<bool>()) << "hints are on until switched off";
    EXPECT_TRUE(s.shown(0.2, note));
    EXPECT_FALSE(s.frameAt(0.4)[toggle + ":Toggle.isOn"].get<bool>());
    EXPECT_TRUE(s.shown(0.4, toggle)) << "the switch can turn hints back on";
    EXPECT_FALSE(s.shown(0.4, note));
    // The stored value runs opposite to the switch: 1 means that hints are off.
    EXPECT_EQ(1, r.result["store"]["tutorial"]["int"].get<int>());
    // Stops the test if the tutorial was not reached, as a missing trigger tells something only
    // inside that scene.
    ASSERT_EQ("0_Tutorial", s.frameAt(3.5)["scene"]);
    EXPECT_FALSE(s.shown(3.5, "Hints/StopBlinking"));
}

TEST(mainMenu, the_next_button_turns_the_level_select_between_its_two_pages) {
    M s(1.0);
    s.store("Tutorialokno", intValue(1));
    s.watchShown("Canvas/LevelSelect/Page1").watchShown("Canvas/LevelSelect/Page2");
    // With two pages the same button goes forward and back, so a second press returns to the first
    // page.
    s.click(0.1, "Canvas/MainPage/Play").click(0.3, "Canvas/LevelSelect/NextPage").click(0.6, "Canvas/LevelSelect/NextPage");
    s.run();
    EXPECT_TRUE(s.shown(0.2, "Canvas/LevelSelect/Page1"));
    EXPECT_FALSE(s.shown(0.2, "Canvas/LevelSelect/Page2"));
    EXPECT_FALSE(s.shown(0.5, "Canvas/LevelSelect/Page1"));
    EXPECT_TRUE(s.shown(0.5, "Canvas/LevelSelect/Page2"));
    EXPECT_TRUE(s.shown(0.8, "Canvas/LevelSelect/Page1"));
    EXPECT_FALSE(s.shown(0.8, "Canvas/LevelSelect/Page2"));
}

// Runs the delayed level load at several frame rates, since the wait is given in seconds and must
// not depend on the length of a frame.
class mainMenuTiming : public testing::TestWithParam<double> {};

// Levels 1 and 2 share one scene.
TEST_P(mainMenuTiming, a_second_level_button_within_half_a_second_replaces_the_first_choice) {
    M s(2.0, GetParam());
    s.store("Tutorialokno", intValue(1)).store("cas1", intValue(80));
    // Level 1 at 0.3 s would load at 0.8 s. Level 2 at 0.6 s starts the wait again, which puts the
    // load at 1.1 s, so the menu is still up at 1.0 s.
    s.click(0.1, "Canvas/MainPage/Play").click(0.3, M::levelButton(1)).click(0.6, M::levelButton(2));
    const Json r = s.run();
    EXPECT_EQ("mainMenu", s.frameAt(1.0)["scene"]) << "the first press's load, due at 0.8 s, was called off";
    EXPECT_EQ("1_Hradek", s.frameAt(2.0)["scene"]);
    // The scene is the same for both levels, so the stored number is what tells which press won.
    EXPECT_EQ(2, r["store"]["level"]["int"].get<int>());
}

// Levels 39 and 40 share the last scene, left out of a copy of the content as if not built yet.
TEST_P(mainMenuTiming, a_level_scene_not_built_yet_is_named_once_and_the_menu_stays_usable) {
    // A named variable, so that the reduced content stays in place until the test ends.
    const ContentWithout unbuilt("20_Cina");
    M s(2.0, GetParam());
    s.store("Tutorialokno", intValue(1)).store("cas38", intValue(80)).store("cas39", intValue(90));
    s.watchShown(M::kMain);
    s.click(0.1, "Canvas/MainPage/Play").click(0.2, "Canvas/LevelSelect/NextPage");
    s.click(0.3, M::levelButton(39)).click(0.6, M::levelButton(40));
    // Comes after the load due at 1.1 s has failed, to show that the menu still answers.
    s.click(1.5, "Canvas/LevelSelect/Back");
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    // The first press was replaced before its load was due, so the scene is asked for once and
    // named in one line. The next check allows no other line in the log.
    EXPECT_EQ(1, logLinesWith(r.result, "\"20_Cina\"")) << r.result["log"].dump();
    EXPECT_EQ(1u, r.result["log"].size()) << r.result["log"].dump();
    // The choice is stored even though its scene could not be opened.
    EXPECT_EQ(40, r.result["store"]["level"]["int"].get<int>());
    EXPECT_EQ("mainMenu", s.frameAt(2.0)["scene"]);
    EXPECT_TRUE(s.shown(2.0, M::kMain));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, mainMenuTiming, testing::Values(LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) { return LevelScenario::timingName(i); });

TEST(mainMenu, the_difficulty_is_the_slider_value_cut_to_a_whole_number) {
    M s(1.0);
    s.click(0.1, "Canvas/MainPage/EnableOptions");
    // Whole numbers are switched off so that the slider can hold 1.9. Rounding would store 2,
    // while cutting stores 1.
    s.set(0.2, kDifficulty + ":Slider.wholeNumbers", false);
    s.slide(0.3, kDifficulty, 1.9f);
    const Json r = s.run();
    EXPECT_EQ(1, r["store"]["diff"]["int"].get<int>());
}

TEST(mainMenu, the_volume_sliders_store_their_values_and_set_the_music_and_the_master_volume) {
    M s(1.0);
    s.watch("Music:AudioSource.volume").watch("Music:AudioSource.ignoreListenerVolume");
    s.click(0.1, "Canvas/MainPage/EnableOptions").slide(0.3, kMusic, 0.25f).slide(0.4, kSound, 0.5f);
    const Json r = s.run();
    EXPECT_FLOAT_EQ(0.25f, r["store"]["Music"]["float"].get<float>());
    EXPECT_FLOAT_EQ(0.5f, r["store"]["Sound"]["float"].get<float>());
    // The sound slider at 0.5 must not lower this value: music has its own volume and ignores the
    // listener's.
    EXPECT_FLOAT_EQ(0.25f, s.frameAt(1.0)["Music:AudioSource.volume"].get<float>());
    // Sampled before a slider is touched, so the flag is set from the start and not by moving one.
    EXPECT_TRUE(s.frameAt(0.1)["Music:AudioSource.ignoreListenerVolume"].get<bool>());
}

TEST(mainMenu, the_options_window_opens_and_closes_by_the_name_of_the_button) {
    M s(1.0);
    s.watchShown(M::kOptions).watchShown(M::kContent);
    s.click(0.2, "Canvas/MainPage/EnableOptions").click(0.6, "Canvas/OptionsWindow/Content/Back");
    s.run();
    EXPECT_FALSE(s.shown(0.1, M::kOptions));
    EXPECT_TRUE(s.shown(0.4, M::kOptions));
    EXPECT_TRUE(s.shown(0.4, M::kContent));
    // Back closes the whole options window, not just the content in it.
    EXPECT_FALSE(s.shown(0.8, M::kOptions));
}

TEST(mainMenu, a_confirmed_reset_leaves_only_the_first_run_defaults) {
    // Past the second in which the cross-promotion panel marks itself seen, as the reset's run is.
    M fresh(1.5);
    // The expected store is taken from a fresh run instead of a written list, so new defaults need
    // no change here.
    const Json defaults = fresh.run()["store"];

    M s(2.0);
    // Seeds progress, settings and a key the game does not know. The whole store is compared
    // afterwards, so a single one left behind fails the test.
    s.store("gold", intValue(900)).store("cas1", intValue(70)).store("1", intValue(3)).store("Tutorialokno", intValue(1));
    s.store("diff", intValue(2)).store("zacatek", intValue(5)).store("someOtherKey", intValue(1));
    s.watchShown(M::kConfirm).watchShown(M::kContent).watchShown(M::kOptions);
    s.click(0.1, "Canvas/MainPage/EnableOptions").click(0.3, "Canvas/OptionsWindow/Content/Reset");
    s.click(0.6, "Canvas/OptionsWindow/ResetConfirm/Yes");
    const Json r = s.run();
    EXPECT_TRUE(s.shown(0.5, M::kConfirm));
    EXPECT_FALSE(s.shown(0.5, M::kContent)) << "the first press only asks";
    EXPECT_EQ(defaults, r["store"]);
    EXPECT_EQ(0, r["store"]["zacatek"]["int"].get<int>());
    // Exactly one line may mention the reset, so a second one from the same confirmation would
    // fail.
    EXPECT_EQ(1, logLinesWith(r, "reset"));
    EXPECT_FALSE(s.shown(2.0, M::kOptions)) << "the menu came back on its main page";
}

TEST(mainMenu, cancelling_the_reset_keeps_the_progress) {
    M s(1.0);
    s.store("gold", intValue(900));
    s.watchShown(M::kConfirm).watchShown(M::kOptions);
    s.click(0.1, "Canvas/MainPage/EnableOptions").click(0.3, "Canvas/OptionsWindow/Content/Reset");
    s.click(0.6, "Canvas/OptionsWindow/ResetConfirm/No");
    const Json r = s.run();
    EXPECT_FALSE(s.shown(0.8, M::kConfirm));
    // No closes the options window along with the question, rather than going back to the options.
    EXPECT_FALSE(s.shown(0.8, M::kOptions));
    EXPECT_EQ(900, r["store"]["gold"]["int"].get<int>());
}

TEST(mainMenu, the_rate_button_opens_the_store_page_of_this_game_through_the_link_opener) {
    M s(0.5);
    s.click(0.2, "Canvas/MainPage/Review");
    const Json r = s.run();
    // The request is read from the log. The whole line is matched, address included, and it must
    // appear once, so one press may not open the page twice.
    EXPECT_EQ(1, logLinesWith(r, "open https://apps.example.org/details?id=org.stin.game")) << r["log"].dump();
}

TEST(mainMenu, a_scenario_reaches_the_menu_by_its_component_type) {
    M s(0.5);
    s.store("Tutorialokno", intValue(1));
    s.watchShown(M::kSelect).watch("*:mainMenu.jedna");
    // The star finds the component by its type, with no object path, so this keeps working if the
    // object is moved or renamed.
    s.call(0.2, "*:mainMenu.play").call(0.3, "*:mainMenu.nextt");
    s.run();
    EXPECT_TRUE(s.shown(0.25, M::kSelect));
    EXPECT_TRUE(s.frameAt(0.1)["*:mainMenu.jedna"].get<bool>());
    // nextt turned the field from true to false; a fresh menu starts with true.
    EXPECT_FALSE(s.frameAt(0.4)["*:mainMenu.jedna"].get<bool>());
}

// Tab to Play and Enter; Escape answers the prompt no, then leaves the level select; in the options Tab
// reaches the music slider and the left arrow turns it down.
TEST(mainMenu, the_keyboard_alone_works_the_menu_pages_and_the_options) {
    M s(2.5);
    // Every promoted title tapped before: no cross-promotion panel covers the menu.
    s.store("Update", intValue(1)).store("vypnout0", intValue(1)).store("vypnout1", intValue(1)).store("vypnout2", intValue(1));
    s.watchShown(M::kPrompt).watchShown(M::kSelect).watchShown(M::kMain).watchShown(M::kOptions);
    // Holds the key for 0.03 s, close to two frames at 60 fps, so that press and release do not
    // fall together.
    auto tap = [&s](double t, const char* key) { s.key(t, key, true).key(t + 0.03, key, false); };
    tap(0.2, "Tab");
    tap(0.3, "Return");
    // Answers the prompt with no, which opens the level select. The next Escape needs that page to
    // be open, so the order of the two matters.
    tap(0.6, "Escape");
    tap(1.0, "Escape");
    s.click(1.3, "Canvas/MainPage/EnableOptions");
    tap(1.5, "Tab");
    tap(1.6, "LeftArrow");
    tap(2.0, "Escape");
    const Json r = s.run();
    EXPECT_TRUE(s.shown(0.5, M::kPrompt));
    EXPECT_TRUE(s.shown(0.9, M::kSelect));
    EXPECT_FALSE(s.shown(0.9, M::kPrompt));
    EXPECT_TRUE(s.shown(1.2, M::kMain));
    EXPECT_FALSE(s.shown(1.2, M::kSelect));
    // One press of the left arrow takes 0.1 off the default of 1.
    EXPECT_FLOAT_EQ(0.9f, r["store"]["Music"]["float"].get<float>());
    EXPECT_FALSE(s.shown(2.2, M::kOptions));
    // Escape counts as an answer, so the prompt is marked as done just as a click on No would do.
    EXPECT_EQ(1, r["store"]["Tutorialokno"]["int"].get<int>());
}

TEST(mainMenu, the_quit_button_ends_the_game) {
    M s(2.0);
    s.click(0.5, "Canvas/MainPage/Quit");
    const Json r = s.run();
    // Quit at 0.5 s ends the run after 30 frames at 60 fps. Without it the 2 s would give about
    // 120.
    EXPECT_EQ(30, r["frames"].get<int>());
}

}  // namespace
}  // namespace stin::test
