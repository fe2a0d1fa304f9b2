/*
 * Drives the level's pause and death screens through keys, clicks and direct script calls, and
 * checks which HUD objects are active and whether time runs. Each test watches its properties,
 * schedules events, runs the scenario and compares samples taken around those events. The samples
 * are read by scenario time because pausing sets timeScale to 0 and game time then stands still.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"

namespace stin::test {
namespace {

constexpr const char* kPauseScreen = "HUD/Canvas/PauseScreen:GameObject.activeSelf";
// An object path without a property, unlike the constant above: show() needs the bare object, and
// the test adds the property when it watches it.
constexpr const char* kAttack = "HUD/HeroHud/AttackButton";

TEST(LevelScreens, the_back_key_pauses_and_resumes_unless_the_death_screen_the_hint_panel_or_screen_1_is_up) {
    struct Case {
        const char* shown;  // a screen up before the key, or none
        bool pauses;
    };
    // Each of the three screens blocks the pause. There the second press has nothing to resume,
    // and the game must simply still be running at 2.0 s.
    const Case cases[] = {{nullptr, true},
                          {"HUD/Canvas/DeathScreen", false},
                          {"HUD/Canvas/HintPanel", false},
                          {"HUD/Canvas/Intro", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "no screen");
        LevelScenario s(2.0);
        s.watch("timeScale").watch(kPauseScreen).watch("#gui:guiskript.gamepaused").watch("#gui:guiskript.pauza");
        if (c.shown) s.show(0.2, c.shown, true);
        s.tap("Escape", 0.5).tap("Escape", 1.5);
        s.run();
        EXPECT_EQ(c.pauses, s.frameAt(1.0)[kPauseScreen].get<bool>());
        EXPECT_EQ(c.pauses ? 0.0f : 1.0f, s.frameAt(1.0)["timeScale"].get<float>());
        EXPECT_EQ(c.pauses, s.frameAt(1.0)["#gui:guiskript.pauza"].get<bool>());
        EXPECT_FALSE(s.frameAt(2.0)[kPauseScreen].get<bool>()) << "a second press resumes";
        EXPECT_EQ(1.0f, s.frameAt(2.0)["timeScale"].get<float>());
    }
}

TEST(LevelScreens, the_attack_button_comes_back_after_a_pause_only_if_it_was_shown) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        LevelScenario s(3.0);
        const std::string attack = std::string(kAttack) + ":GameObject.activeSelf";
        s.watch(attack).watch("#gui:guiskript.aktivni");
        // pauseGame toggles, so the second call resumes. While paused, aktivni remembers whether
        // the attack button was shown; after the resume the button is back as it was and aktivni
        // is false.
        s.show(0.1, kAttack, shown).call(1.0, "#gui:guiskript.pauseGame").call(2.0, "#gui:guiskript.pauseGame");
        s.run();
        EXPECT_FALSE(s.frameAt(1.5)[attack].get<bool>()) << "hidden while paused";
        EXPECT_EQ(shown, s.frameAt(1.5)["#gui:guiskript.aktivni"].get<bool>());
        EXPECT_EQ(shown, s.frameAt(2.5)[attack].get<bool>());
        EXPECT_FALSE(s.frameAt(2.5)["#gui:guiskript.aktivni"].get<bool>());
    }
}

TEST(LevelScreens, pausing_swaps_the_control_groups_hides_the_screens_and_opens_the_first_options_page) {
    const char* groups[] = {"HUD/Canvas/TouchControls", "HUD/Canvas/Moves", "HUD/Canvas/Weapons", "HUD/Canvas/PadHints",
                            "HUD/Canvas/Pause"};
    LevelScenario s(4.0);
    for (const char* g : groups) s.watch(std::string(g) + ":GameObject.activeSelf");
    const std::string look = "HUD/Canvas/PauseScreen/LookPage:GameObject.activeSelf";
    const std::string sound = "HUD/Canvas/PauseScreen/SoundPage:GameObject.activeSelf";
    const std::string hint = "HUD/Canvas/HintPanel:GameObject.activeSelf";
    s.watch(look).watch(sound).watch(hint);
    // The hint panel is up when the Pause button is clicked: the button still pauses here,
    // although the same panel blocks the back key.
    s.show(0.1, "HUD/Canvas/HintPanel", true);
    s.at(0.5, Json{{"click", "HUD/Canvas/Pause"}});
    s.at(1.0, Json{{"click", "HUD/Canvas/PauseScreen/Options"}});
    s.at(1.5, Json{{"click", "HUD/Canvas/PauseScreen/Resume"}});
    // The second pause follows a first one left on the sound page, so it proves that the page is
    // reset. Two more clicks on Options then turn to the sound page and back to the first.
    s.at(2.0, Json{{"click", "HUD/Canvas/Pause"}});
    s.at(2.5, Json{{"click", "HUD/Canvas/PauseScreen/Options"}});
    s.at(3.0, Json{{"click", "HUD/Canvas/PauseScreen/Options"}});
    s.run();
    auto shown = [&](double t, const std::string& path) { return s.frameAt(t)[path].get<bool>(); };
    // Index 3 is the pad hints, the one group shown only during the pause; the other four are
    // shown only outside it.
    for (int i = 0; i < 5; ++i) {
        const std::string g = std::string(groups[i]) + ":GameObject.activeSelf";
        SCOPED_TRACE(g);
        EXPECT_EQ(i != 3, shown(0.4, g)) << "playing";
        EXPECT_EQ(i == 3, shown(0.8, g)) << "paused";
        EXPECT_EQ(i != 3, shown(1.8, g)) << "resumed";
    }
    EXPECT_FALSE(shown(0.8, hint)) << "the pause hides the screens after the pause screen";
    EXPECT_TRUE(shown(0.8, look) && !shown(0.8, sound));
    EXPECT_TRUE(!shown(1.2, look) && shown(1.2, sound)) << "OptionsMethod turns the page";
    EXPECT_TRUE(shown(2.2, look) && !shown(2.2, sound)) << "a new pause opens page 0 again";
    EXPECT_TRUE(!shown(2.8, look) && shown(2.8, sound));
    EXPECT_TRUE(shown(3.5, look) && !shown(3.5, sound)) << "and back";
}

TEST(LevelScreens, the_death_screen_kills_the_hero_stops_time_and_hides_the_notices) {
    LevelScenario s(2.0, HeroScenario::k60Fps, LevelScenario::kLevel);
    s.watch("timeScale").watch("HUD/Canvas/DeathScreen:GameObject.activeSelf")
        .watch("HUD/Canvas/Objective:GameObject.activeSelf").watch("#Player:HeroAnim.zivoty")
        .watch("#Player:HeroAnim.deady").watch("#Player:HeroPhysic.isRagdoll").watch("HUD/HeroHud/Health:Text.text");
    s.store("level", intValue(1));
    s.call(1.0, "#gui:guiskript.dead");
    s.run();
    EXPECT_TRUE(s.frameAt(0.9)["HUD/Canvas/Objective:GameObject.activeSelf"].get<bool>());
    // One sample, half a second after the call, serves all the checks below. zivoty and the health
    // text must both be 0 in it.
    const Json& after = s.frameAt(1.5);
    EXPECT_EQ(0.0f, after["timeScale"].get<float>());
    EXPECT_TRUE(after["HUD/Canvas/DeathScreen:GameObject.activeSelf"].get<bool>());
    EXPECT_FALSE(after["HUD/Canvas/Objective:GameObject.activeSelf"].get<bool>());
    EXPECT_EQ(0, after["#Player:HeroAnim.zivoty"].get<int>());
    EXPECT_EQ("0", after["HUD/HeroHud/Health:Text.text"]);
    EXPECT_TRUE(after["#Player:HeroAnim.deady"].get<bool>());
    EXPECT_TRUE(after["#Player:HeroPhysic.isRagdoll"].get<bool>()) << "it falls as a ragdoll";
}

}  // namespace
}  // namespace stin::test
