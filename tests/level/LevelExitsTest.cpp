/*
 * Drives the ways out of a level through the HUD's methods and checks which scene becomes active
 * and what is left in the store. Most tests script timed calls in a scenario and compare the scene
 * name before and after. The advert tests build a small world by hand instead, so that a probe
 * component can count requests. The last test checks the level-to-scene table that the expected
 * names in the others follow.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"
#include "level/guiskript.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "progression/LevelScenes.h"
#include "support/ContentWithout.h"

namespace stin {

// Stands in for the advert object's interstitial component: counts the requests.
class InterstitialProbe final : public Component {
    STIN_COMPONENT(InterstitialProbe)
public:
    // The HUD knows nothing of this type, so a request reaches show() through the op's name;
    // renaming the op would leave the counter at 0.
    static void describe(TypeBuilder<InterstitialProbe>& t) { t.op("ShowInterstitial", &InterstitialProbe::show); }
    void show() { ++shown; }
    int shown = 0;
};
STIN_REGISTER_COMPONENT(InterstitialProbe)

}  // namespace stin

namespace stin::test {
namespace {

constexpr const char* kLoading = "HUD/Canvas/Loading:GameObject.activeSelf";

TEST(LevelExits, next_level_adds_one_to_level_and_loads_its_scene) {
    struct Case {
        int level;
        const char* scene;
    };
    // The stored level is raised before its scene is looked up: 1 becomes 2, which shares
    // 1_Hradek, while 2 becomes 3 and moves on to 2_Hradek. 40 becomes 41, past the last playable
    // level, and leads to the main menu.
    for (const Case& c : {Case{40, "mainMenu"}, Case{1, "1_Hradek"}, Case{2, "2_Hradek"}, Case{4, "3_Hradek"}, Case{6, "4_Hradek"}, Case{8, "5_Mountain Castle"}, Case{10, "6_Mountain Castle"}}) {
        SCOPED_TRACE(c.level);
        LevelScenario s(1.0);
        s.store("level", intValue(c.level));
        s.call(0.5, "#gui:guiskript.NextLevel");
        const Json r = s.run();
        EXPECT_EQ("hud", s.frameAt(0.45)["scene"]);
        EXPECT_EQ(c.scene, s.frameAt(1.0)["scene"]);
        EXPECT_EQ(c.level + 1, r["store"]["level"]["int"].get<int>());
    }
}

TEST(LevelExits, a_next_level_whose_scene_is_missing_says_so_and_the_level_goes_on) {
    // Must outlive the run, as the scene is looked for only when NextLevel is called. Level 38
    // becomes 39, and (39 + 1) / 2 = 20 selects the scene left out here.
    const ContentWithout unbuilt("20_Cina");
    LevelScenario s(1.0);
    s.watch(kLoading).watch("#gui:guiskript.cass");
    s.store("level", intValue(38));
    s.call(0.5, "#gui:guiskript.NextLevel");
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    int errors = 0;
    for (const Json& line : r.result["log"])
        if (line["level"] == "error") {
            ++errors;
            EXPECT_NE(std::string::npos, line["text"].get<std::string>().find("\"20_Cina\"")) << line.dump();
        }
    EXPECT_EQ(1, errors);
    EXPECT_FALSE(s.frameAt(1.0)[kLoading].get<bool>()) << "the bar goes again";
    EXPECT_EQ("hud", s.frameAt(1.0)["scene"]);
    // The new level is stored even though its scene could not be loaded.
    EXPECT_EQ(39, r.result["store"]["level"]["int"].get<int>());
}

TEST(LevelExits, the_campaign_button_loads_the_first_scene_and_keeps_level) {
    LevelScenario s(1.0);
    s.store("level", intValue(7));
    // Level 7 belongs to 4_Hradek, so arriving in 1_Hradek shows that the stored level has no say
    // in this button.
    s.call(0.5, "#gui:guiskript.kampan");
    const Json r = s.run();
    EXPECT_EQ("1_Hradek", s.frameAt(1.0)["scene"]);
    EXPECT_EQ(7, r["store"]["level"]["int"].get<int>());
}

TEST(LevelExits, restart_reloads_the_scene_and_the_main_menu_sets_time_going_again) {
    LevelScenario s(2.0, HeroScenario::k60Fps, LevelScenario::kLevel);
    s.watch("#gui:guiskript.cass").watch("timeScale").watch("#gui:guiskript.levelUP");
    s.store("level", intValue(1));
    // The 9 is a marker on the running HUD: no xp is stored that could produce it, so finding 0
    // after the restart proves that the HUD was built anew.
    s.set(0.9, "#gui:guiskript.levelUP", 9).call(1.0, "#gui:guiskript.restart");
    // dead stops time first, so leaving for the menu has to work at time scale 0 and set it back
    // to 1.
    s.call(1.5, "#gui:guiskript.dead").call(1.6, "#gui:guiskript.toMainMenu");
    const Json r = s.run();
    EXPECT_EQ(9, s.frameAt(0.95)["#gui:guiskript.levelUP"].get<int>());
    const Json& reloaded = s.frameAt(1.1);
    EXPECT_EQ("1_Hradek", reloaded["scene"]);
    EXPECT_EQ(0, reloaded["#gui:guiskript.levelUP"].get<int>()) << "a new HUD";
    EXPECT_LE(reloaded["#gui:guiskript.cass"].get<float>(), 1.0f) << "and a new clock";
    EXPECT_EQ(0.0f, s.frameAt(1.55)["timeScale"].get<float>());
    EXPECT_EQ("mainMenu", s.frameAt(2.0)["scene"]);
    EXPECT_EQ(1.0f, s.frameAt(2.0)["timeScale"].get<float>());
    EXPECT_EQ(0, r["store"]["zacatek"]["int"].get<int>());
}

TEST(LevelExits, the_shop_button_opens_the_weapon_category_chooser) {
    LevelScenario s(1.0);
    s.call(0.5, "#gui:guiskript.toShop");
    s.run();
    EXPECT_EQ("hud", s.frameAt(0.4)["scene"]);
    EXPECT_EQ("predvyber", s.frameAt(1.0)["scene"]);
}

TEST(LevelExits, next_level_asks_the_advert_object_for_an_interstitial_and_shows_the_loading_bar) {
    Engine engine{EngineOptions{true, ""}};
    World& world = engine.world();
    GameObject* gui = world.createObject("HUD");
    gui->setTag("gui");
    guiskript* hud = gui->addComponent<guiskript>();
    GameObject* bar = world.createObject("Loading", &gui->transform());
    hud->loadingUI = bar->addComponent<Slider>();
    bar->setActive(false);
    GameObject* adverts = world.createObject("Adverts");
    // The HUD is never handed this object; the tag is what it can find it by, and the check of
    // Reklama below confirms that it did.
    adverts->setTag("Reklamy");
    InterstitialProbe* probe = adverts->addComponent<InterstitialProbe>();
    world.frame(1.0 / 60);

    hud->reklama();
    EXPECT_EQ(1, probe->shown);
    EXPECT_EQ(adverts, hud->Reklama.get());

    // From 0 the next level is 1, whose scene is 1_Hradek.
    Prefs::setInt("level", 0);
    hud->NextLevel();
    EXPECT_EQ(2, probe->shown) << "the advert object keeps its own cooldown";
    EXPECT_TRUE(bar->activeSelf()) << "the bar shows as the load starts";
    // The load finishes in a later frame. The limit of 10 frames turns a load that never ends into
    // a failed check below rather than a hang.
    for (int i = 0; i < 10 && engine.scenes().activeSceneName() != "1_Hradek"; ++i) world.frame(1.0 / 60);
    EXPECT_EQ("1_Hradek", engine.scenes().activeSceneName());
    EXPECT_EQ(1, Prefs::getInt("level"));
}

TEST(LevelExits, without_an_advert_object_the_advert_break_asks_nobody) {
    Engine engine{EngineOptions{true, ""}};
    GameObject* gui = engine.world().createObject("HUD");
    guiskript* hud = gui->addComponent<guiskript>();
    engine.world().frame(1.0 / 60);
    // Capturing starts after the first frame, so only lines logged by reklama() itself count.
    Log::Capture log;
    hud->reklama();
    EXPECT_FALSE(hud->Reklama);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LevelExits, the_scene_table_pairs_two_levels_a_scene_between_two_main_menus) {
    EXPECT_EQ("mainMenu", levelScene(0));
    EXPECT_EQ("mainMenu", levelScene(41));
    // Outside 0 to 41 the table answers with an empty name instead of falling back to a menu.
    EXPECT_EQ("", levelScene(42));
    EXPECT_EQ("", levelScene(-1));
    for (int n = 1; n <= 40; ++n) {
        // Integer division pairs the levels: 1 and 2 give scene 1, 39 and 40 give scene 20. The
        // region changes after scene 4, which ends with level 8, and after scene 12, which ends
        // with level 24.
        const int scene = (n + 1) / 2;
        const char* region = scene <= 4 ? "Hradek" : scene <= 12 ? "Mountain Castle" : "Cina";
        EXPECT_EQ(std::to_string(scene) + "_" + region, levelScene(n)) << n;
    }
}

}  // namespace
}  // namespace stin::test
