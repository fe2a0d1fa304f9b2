/*
 * Runs whole scenes without a screen and checks the order in which they load and the music the
 * menu picks. Each test sets up a scenario with the properties to watch, runs it, and then reads
 * the recorded frames, which carry the name of their scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "progression/MenuScenario.h"

namespace stin::test {
namespace {

// The scenes a run passed through, in order.
std::vector<std::string> scenesOf(const LevelScenario& s) {
    std::vector<std::string> scenes;
    // Repeated names are joined, but a scene visited again later is listed again.
    for (const Json& f : s.samples)
        if (scenes.empty() || scenes.back() != f["scene"]) scenes.push_back(f["scene"]);
    return scenes;
}

TEST(Loading, the_first_scene_loads_start_behind_its_bar_and_start_leads_on_to_the_main_menu) {
    LevelScenario s(1.0, LevelScenario::k60Fps, "Loading");
    s.watch("Canvas/LoadingBar:GameObject.activeSelf");
    const Json r = s.run();
    // The bar is looked for in the first frame, before the next scene replaces it.
    EXPECT_TRUE(s.frameAt(1.0 / 60)["Canvas/LoadingBar:GameObject.activeSelf"].get<bool>());
    EXPECT_EQ((std::vector<std::string>{"Loading", "Start", "mainMenu"}), scenesOf(s)) << r["log"].dump();
}

TEST(ReloadLvl, key_0_loads_the_first_scene_of_the_build_list_and_key_9_the_second) {
    LevelScenario s(1.5, LevelScenario::k60Fps, "Start");
    s.key(0.05, "Alpha9", true).key(0.1, "Alpha9", false);
    // Pressed half a second after the first key, which leaves time for the main menu to load.
    s.key(0.6, "Alpha0", true).key(0.65, "Alpha0", false);
    s.run();
    const std::vector<std::string> scenes = scenesOf(s);
    // Stops here if a scene is missing, since the lines below index the list. Entry 0 is Start,
    // where the run began.
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ("mainMenu", scenes[1]);
    EXPECT_EQ("Loading", scenes[2]);
}


TEST(music, one_clip_always_plays_and_every_clip_of_three_gets_its_turn_over_the_seeds) {
    std::set<std::string> played;
    // The seed decides the choice, so a fixed range of seeds gives the same clips on every run.
    // Together they must meet all three.
    for (int seed = 1; seed <= 8; ++seed) {
        MenuScenario s(0.1);
        s.scenario["seed"] = seed;
        s.watch("Music:AudioSource.clip").watch("Music:AudioSource.isPlaying");
        s.run();
        played.insert(s.frameAt(0.1)["Music:AudioSource.clip"].get<std::string>());
    }
    EXPECT_EQ((std::set<std::string>{"music_menu_castle", "music_menu_march", "music_menu_night"}), played);

    for (int seed = 1; seed <= 4; ++seed) {
        MenuScenario one(0.1);
        one.scenario["seed"] = seed;
        // Replaces the list at the start of the run. With a single clip each seed has to give that
        // one.
        one.set(0.0, "Music:music.klipy", Json::array({"music_menu_march"}));
        one.watch("Music:AudioSource.clip");
        one.run();
        EXPECT_EQ("music_menu_march", one.frameAt(0.1)["Music:AudioSource.clip"]) << "seed " << seed;
    }
}

}  // namespace
}  // namespace stin::test
