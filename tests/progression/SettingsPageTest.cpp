/*
 * Plays timed clicks and key taps into the settings page and checks the labels, message and panels
 * it shows at chosen moments. Three tests start from openPage, which reaches the page through the
 * main menu's options; the last one opens it from a level's pause screen. Input and watches are
 * queued before run and frames are read after it, so a new check needs its label watched
 * beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuScenario.h"

namespace stin::test {
namespace {

const std::string kPanel = "Canvas/Settings/SettingsPanel";
const std::string kMessage = kPanel + "/Message:Text.text";
std::string label(const std::string& row) { return kPanel + "/" + row + "/Label:Text.text"; }

// The last click comes at 0.3 s, so callers queue their own input after that and within the given
// seconds.
MenuScenario openPage(double seconds) {
    MenuScenario s(seconds);
    s.click(0.2, "Canvas/MainPage/EnableOptions").click(0.3, MenuScenario::kContent + std::string("/Settings"));
    s.watch(kMessage).watchShown(kPanel);
    return s;
}

TEST(SettingsPage, a_pressed_key_takes_the_row_and_a_clash_is_swapped_and_said) {
    MenuScenario s = openPage(1.5);
    s.watch(label("KeysPage/KeyClimb")).watch(label("KeysPage/KeyJump"));
    // Climb holds E beforehand. When it takes Space from Jump, Jump receives E, so neither action
    // is left without a key.
    s.click(0.5, kPanel + "/KeysPage/KeyClimb").tap("Space", 0.7);
    s.run();
    EXPECT_TRUE(s.shown(0.4, kPanel));
    EXPECT_EQ("Climb: Space", s.frameAt(1.0)[label("KeysPage/KeyClimb")]);
    EXPECT_EQ("Jump: E", s.frameAt(1.0)[label("KeysPage/KeyJump")]);
    EXPECT_EQ("Climb is now Space; Space was Jump, which is now E", s.frameAt(1.0)[kMessage]);
}

TEST(SettingsPage, escape_cancels_the_wait_and_a_mouse_button_is_picked_from_its_row) {
    MenuScenario s = openPage(2.0);
    s.watch(label("KeysPage/KeyClimb")).watch(label("KeysPage/KeyAttackMouse"));
    s.click(0.5, kPanel + "/KeysPage/KeyClimb").tap("Escape", 0.7);
    // Mouse1 sits in the Waiting row, so a second wait has to be opened after Escape ended the
    // first one.
    s.click(1.0, kPanel + "/KeysPage/KeyClimb").click(1.2, kPanel + "/Waiting/Mouse1");
    s.run();
    EXPECT_EQ("Climb: E", s.frameAt(0.9)[label("KeysPage/KeyClimb")]);
    EXPECT_EQ("Climb: Right mouse", s.frameAt(1.5)[label("KeysPage/KeyClimb")]);
    EXPECT_EQ("Climb is now Right mouse; Right mouse was Secondary (2nd), which is now E", s.frameAt(1.5)[kMessage]);
}

TEST(SettingsPage, pad_rows_step_through_the_buttons_and_reset_brings_the_defaults_back) {
    MenuScenario s = openPage(2.0);
    s.watch(label("GamepadPage/PadJump")).watch(label("GamepadPage/PadClimb")).watch(label("LookPage/InvertY"));
    s.click(0.4, kPanel + "/TabGamepad").click(0.5, kPanel + "/GamepadPage/PadJump");
    s.click(0.55, kPanel + "/TabLook and sound").click(0.6, kPanel + "/LookPage/InvertY");
    // Reset is pressed with the look tab open, yet the gamepad row must go back too: it is not
    // limited to the open tab.
    s.click(1.0, kPanel + "/Buttons/ResetDefaults");
    s.run();
    // One click steps Jump from South to East, and Climb gets South in exchange.
    EXPECT_EQ("Jump: East", s.frameAt(0.8)[label("GamepadPage/PadJump")]);
    EXPECT_EQ("Climb: South", s.frameAt(0.8)[label("GamepadPage/PadClimb")]);
    EXPECT_EQ("Invert up and down: on", s.frameAt(0.8)[label("LookPage/InvertY")]);
    EXPECT_EQ("Jump: South", s.frameAt(1.5)[label("GamepadPage/PadJump")]);
    EXPECT_EQ("Invert up and down: off", s.frameAt(1.5)[label("LookPage/InvertY")]);
}

// In a level the page opens over the pause screen; Escape closes the page first and only a second one
// resumes the game.
TEST(SettingsPage, over_the_pause_screen_escape_closes_the_page_before_it_resumes) {
    const std::string pause = "HUD/Canvas/PauseScreen";
    const std::string panel = pause + "/SettingsPage/SettingsPanel";
    MenuScenario s(3.0, MenuScenario::k60Fps, "1_Hradek");
    s.watchShown(pause).watchShown(panel);
    s.tap("Escape", 1.0);
    s.click(1.3, pause + "/Settings");
    // The taps are 0.6 s apart so that the samples at 1.9 s fall between them.
    s.tap("Escape", 1.6).tap("Escape", 2.2);
    s.run();
    EXPECT_TRUE(s.shown(1.5, panel));
    EXPECT_FALSE(s.shown(1.9, panel));
    EXPECT_TRUE(s.shown(1.9, pause));
    EXPECT_FALSE(s.shown(2.5, pause));
}

}  // namespace
}  // namespace stin
