/*
 * Checks how player settings travel between the shipped defaults, a JSON file and the running
 * game. Loading starts from a set of defaults and lays the file's valid entries over it, and the
 * tests compare whole settings objects to catch a field lost on the way. The last tests apply
 * settings to the input and the touch controls, where a change has to reach the running game and
 * the disk in one call.
 */
#include "platform/app/PlayerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/app/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "../store/TempDir.h"

namespace stin {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk when this
// returns. Binary mode keeps the bytes as given.
void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

PlayerSettings shipped() {
    PlayerSettings s;
    EXPECT_TRUE(PlayerSettings::readDefaults(s));
    return s;
}

// The defaults exist twice, in the struct and in the shipped file. Whoever changes one must change
// the other.
TEST(PlayerSettings, the_shipped_file_gives_the_built_in_defaults) { EXPECT_EQ(PlayerSettings(), shipped()); }

TEST(PlayerSettings, settings_written_are_read_back_after_a_restart) {
    test::TempDir dir;
    // The test makes none of these subfolders, so the save has to.
    const std::string file = dir.file("config/stin/settings.json");
    PlayerSettings s = shipped();
    s.bindings.bindKey("Climb", Key::F);
    s.bindings.bindKey("AttackMouse", Key::Mouse1);
    s.bindings.bindPad("Jump", PadButton::North);
    s.invertY = true;
    s.fullscreen = true;
    s.vsync = false;
    s.maxFps = 144;
    s.touchSize = 0.75f;
    s.touchOpacity = 0.5f;
    ASSERT_TRUE(s.save(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
    // Capturing starts after the save, so the empty log speaks for the load alone.
    Log::Capture log;
    EXPECT_EQ(s, PlayerSettings::load(file, shipped()));
    EXPECT_TRUE(log.lines().empty());
    // Saved again over the old file, whole.
    s.invertY = false;
    ASSERT_TRUE(s.save(file));
    EXPECT_EQ(s, PlayerSettings::load(file, shipped()));
}

TEST(PlayerSettings, no_file_is_a_first_run_with_the_defaults_and_no_log) {
    test::TempDir dir;
    Log::Capture log;
    EXPECT_EQ(shipped(), PlayerSettings::load(dir.file("settings.json"), shipped()));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerSettings, bad_entries_keep_their_defaults_and_every_valid_entry_is_kept) {
    test::TempDir dir;
    const std::string file = dir.file("settings.json");
    // Mixes valid entries with an unknown key name, wrong types, an unknown action, a key used
    // twice and numbers out of range. Climb comes before Sneak both in the text and in the
    // alphabet, so it gets F and Sneak stays on V.
    write(file, R"({"controls": {"keys": {"Climb": "F", "Jump": "NoSuchKey", "Star": 7, "Dance": "K",
                                          "Sneak": "F", "Walk": "Z"},
                                 "pad": {"Jump": "North", "Attack": "Trigger"}, "invert_y": "yes"},
                    "graphics": {"vsync": false, "max_fps": -3, "fullscreen": 1},
                    "touch": {"size": 9, "opacity": 0.4}})");
    Log::Capture log;
    const PlayerSettings s = PlayerSettings::load(file, shipped());
    EXPECT_EQ(Key::F, s.bindings.key("Climb"));
    EXPECT_EQ(Key::Z, s.bindings.key("Walk"));
    EXPECT_EQ(Key::Space, s.bindings.key("Jump"));
    EXPECT_EQ(Key::T, s.bindings.key("Star"));
    EXPECT_EQ(Key::V, s.bindings.key("Sneak")) << "F was given to Climb first";
    EXPECT_EQ(PadButton::North, s.bindings.pad("Jump"));
    EXPECT_EQ(PadButton::West, s.bindings.pad("Attack"));
    EXPECT_FALSE(s.invertY);
    EXPECT_FALSE(s.vsync);
    EXPECT_EQ(0, s.maxFps);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(1.0f, s.touchSize);
    EXPECT_FLOAT_EQ(0.4f, s.touchOpacity);
    // However many entries are bad, the player gets one line, and it names the file.
    ASSERT_EQ(1u, log.lines().size());
    EXPECT_NE(std::string::npos, log.lines()[0].text.find(file));
}

TEST(PlayerSettings, a_file_that_is_not_json_or_not_an_object_gives_one_line_and_the_defaults) {
    test::TempDir dir;
    const std::string file = dir.file("settings.json");
    // In turn: an object cut off in the middle, an empty file, valid JSON that is an array, and
    // bytes that are not UTF-8.
    for (const char* text : {"{\"controls\": {\"keys\": {\"Climb\": \"F\"", "", "[1, 2]", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        write(file, text);
        Log::Capture log;
        EXPECT_EQ(shipped(), PlayerSettings::load(file, shipped()));
        ASSERT_EQ(1u, log.lines().size());
        EXPECT_NE(std::string::npos, log.lines()[0].text.find(file));
    }
}

TEST(PlayerSettings, a_fault_in_the_shipped_defaults_names_the_file_and_the_entry) {
    PlayerSettings s;
    std::vector<std::string> faults;
    // Merge hands its faults back in a list, each with the path of its entry. The number 1 does
    // not pass for true.
    s.merge(Json::parse(R"({"graphics": {"vsync": 1}})"), faults);
    ASSERT_EQ(1u, faults.size());
    EXPECT_EQ("/graphics/vsync: expected true or false", faults[0]);
}

TEST(PlayerSettings, applied_they_rebind_the_input_and_invert_the_look) {
    Input input;
    PlayerSettings s;
    s.bindings.bindKey("Jump", Key::K);
    s.invertY = true;
    s.applyTo(input);
    EXPECT_TRUE(input.lookInverted());
    // Game code goes on asking for Space, the default key of Jump; the bindings translate the
    // player's K into it.
    EXPECT_EQ(Key::Space, input.bindings().gameKey(Key::K));
}

TEST(PlayerSettings, a_change_in_the_game_is_applied_and_kept_for_the_next_start) {
    test::TempDir dir;
    const std::string file = dir.file("stin/settings.json");
    Input input;
    TouchControls touch;
    OnScreenControls controls(touch);
    Settings settings(input, controls);
    settings.start(shipped(), PlayerSettings::load(file, shipped()), file);
    // A copy, so editing it changes nothing in the game until it is handed to change.
    PlayerSettings s = settings.current();
    s.bindings.bindKey("Jump", Key::K);
    s.touchOpacity = 0.5f;
    settings.change(s);
    EXPECT_EQ(Key::Space, input.bindings().gameKey(Key::K));
    EXPECT_EQ(0.5f, controls.opacity());
    EXPECT_EQ(s, PlayerSettings::load(file, shipped()));

    // A file that cannot be written is a line in the log; the change still holds for this run.
    Settings unwritable(input, controls);
    // The path treats settings.json as a folder. As the next line makes sure that it is a plain
    // file, saving there must fail.
    unwritable.start(shipped(), shipped(), dir.file("settings.json/inside-a-file"));
    std::ofstream(dir.file("settings.json")) << "{}";
    Log::Capture log;
    unwritable.change(s);
    EXPECT_EQ(1, log.count(Log::Level::Warning));
    EXPECT_EQ(s, unwritable.current());
}

}  // namespace
}  // namespace stin
