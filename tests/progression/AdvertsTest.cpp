/*
 * Plays advert requests against a running engine and checks what they leave in the store, the HUD
 * and the scene flow. AdvertRig installs a ScriptedAdverts provider unless it is given another,
 * and keeps a pointer to it so that a test can choose how an advert ends and count loads and
 * shows. Requests go in through the components of the loaded scene, frames are played, and the
 * assertions then read Prefs, the log and the advert object. A scene has to be loaded before the
 * rig's lookups are used, because they search the current world by tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/guiskript.h"
#include "platform/app/AdvertService.h"
#include "platform/app/HouseAdvert.h"
#include "platform/app/NoAdvertProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Toggle.h"
#include "progression/AdvertSwitch.h"
#include "progression/GameManagerSelector.h"
#include "progression/InterstitialAdvert.h"
#include "progression/Reklamy.h"
#include "progression/RewardedAdvert.h"
#include "support/EngineRig.h"
#include "support/ScriptedAdverts.h"

namespace stin::test {
namespace {

std::unique_ptr<AdvertProvider> noAdverts() { return std::make_unique<NoAdvertProvider>(); }

// An engine whose adverts come from a scripted provider, with the advert object of the scenes.
struct AdvertRig : EngineRig {
    // A null provider asks for the scripted one. With any other provider script stays null, so
    // such a test must not touch it.
    explicit AdvertRig(double dt = 1.0 / 60, std::unique_ptr<AdvertProvider> provider = nullptr) : EngineRig(dt) {
        if (!provider) {
            auto scripted = std::make_unique<ScriptedAdverts>();
            // The raw pointer is taken before the move. The engine then owns the provider, and
            // script is valid only as long as the engine keeps it.
            script = scripted.get();
            provider = std::move(scripted);
        }
        engine.adverts().setProvider(std::move(provider));
    }
    // A scene of the build list, its first frames played.
    void load(const char* scene) {
        engine.scenes().loadScene(scene);
        // The scene change is not expected at once: up to five frames are played until the name
        // matches. The assertion after the loop reports a scene that never arrived.
        for (int i = 0; i < 5 && engine.scenes().activeSceneName() != scene; ++i) frame();
        ASSERT_EQ(scene, engine.scenes().activeSceneName());
        // One more frame, so that the objects of the new scene have had an update before a test
        // uses them.
        frame();
    }
    // Looked up afresh on each call, so it follows scene changes. The callers dereference the
    // result, which requires a loaded scene that has the tagged object.
    GameObject* adverts() { return world.findWithTag("Reklamy"); }
    InterstitialAdvert& interstitial() { return *adverts()->getComponent<InterstitialAdvert>(); }
    RewardedAdvert& rewarded() { return *adverts()->getComponent<RewardedAdvert>(); }
    guiskript& hud() { return *world.findWithTag("gui")->getComponent<guiskript>(); }

    ScriptedAdverts* script = nullptr;
};

class InterstitialCooldown : public ::testing::TestWithParam<double> {};

// Runs once per frame length, so the cooldown must depend on elapsed game time and not on a number
// of frames.
TEST_P(InterstitialCooldown, a_second_request_within_60_s_of_game_time_shows_nothing) {
    struct Case {
        double apart;
        int shown;
    };
    // 59.5 s lies just inside the 60 s and 61 s just outside. The half second of margin is longer
    // than a frame even at 30 fps (0.033 s), so rounding to whole frames cannot change the
    // outcome.
    for (const Case c : {Case{30.0, 1}, Case{59.5, 1}, Case{61.0, 2}}) {
        SCOPED_TRACE(c.apart);
        AdvertRig rig(GetParam());
        // With the result set beforehand the test never has to call finish() between the two
        // requests.
        rig.script->showResult = AdvertResult::Closed;
        rig.load("mainMenu");
        // Taken before the first request, so that the wait below is measured from that moment and
        // not from the start of the scene.
        const double t0 = Time::time;
        rig.interstitial().ShowInterstitial();
        rig.until(t0 + c.apart);
        rig.interstitial().ShowInterstitial();
        EXPECT_EQ(c.shown, rig.script->shows);
    }
}

// Test names may hold only letters, digits and underscores, so the frame length is turned into a
// word: 1/30 is 0.033 and above 0.03, 1/60 is 0.017 and above 0.01, and 1/144 is 0.007 and falls
// through to the last name.
INSTANTIATE_TEST_SUITE_P(FrameRates, InterstitialCooldown, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const auto& i) { return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps"; });

TEST(InterstitialCooldown, stands_still_while_the_game_does_and_survives_scene_loads) {
    AdvertRig rig;
    rig.script->showResult = AdvertResult::Closed;
    rig.load("mainMenu");
    // Kept to compare identity after the scene change: a new object with the same tag would not be
    // enough.
    GameObject* first = rig.adverts();
    rig.interstitial().ShowInterstitial();
    Time::timeScale = 0.0f;
    // 5400 frames of 1/60 s are 90 s, longer than the cooldown, but at time scale 0 game time does
    // not advance. A cooldown on real time would have ended here.
    rig.frame(90 * 60);
    Time::timeScale = 1.0f;
    rig.load("shop");
    EXPECT_EQ(first, rig.adverts()) << "the shop's copy of the advert object went, the first stayed";
    EXPECT_EQ(1u, rig.world.findObjectsOfType<Reklamy>().size());
    rig.interstitial().ShowInterstitial();
    EXPECT_EQ(1, rig.script->shows) << "90 s at time scale 0 and a scene load do not end the cooldown";
}

TEST(Interstitial, lets_go_of_the_huds_direction_buttons_by_its_call_by_name) {
    AdvertRig rig;
    rig.load("1_Hradek");
    rig.hud().forward();  // the hero walks on the touch button
    ASSERT_TRUE(rig.hud().forwardB);
    // The request has to clear forwardB itself, since nothing in the test releases the button.
    rig.interstitial().ShowInterstitial();
    EXPECT_EQ(1, rig.script->shows);
    EXPECT_FALSE(rig.hud().forwardB);
    EXPECT_FALSE(rig.script->last.personalised) << "no consent given";
}

TEST(Interstitial, next_level_shows_one_and_loads_the_level_behind_it) {
    AdvertRig rig;
    rig.load("1_Hradek");
    // Set after the scene has loaded, just before NextLevel() counts on from it: 1 becomes 2.
    Prefs::setInt("level", 1);
    Prefs::setInt("gold", 55);
    // A Ref turns false once its object is destroyed, which is how the test sees that the old
    // scene has gone.
    Ref<guiskript> before(&rig.hud());
    rig.hud().NextLevel();
    EXPECT_EQ(1, rig.script->shows);
    EXPECT_TRUE(Reklamy::instance()->showing);
    // The advert is still unfinished during these frames, so the level change cannot be waiting
    // for its result.
    rig.frame(3);
    EXPECT_FALSE(before) << "the next level's scene is loaded while the advert shows";
    EXPECT_EQ(2, Prefs::getInt("level"));
    rig.script->finish(AdvertResult::Closed);
    EXPECT_FALSE(Reklamy::instance()->showing);
    EXPECT_EQ(55, Prefs::getInt("gold"));
    // Read after finish(), so that the difference below counts just the load that follows the
    // closed advert.
    const int loads = rig.script->loads;
    rig.until(Time::time + 5.1);
    EXPECT_EQ(loads + 1, rig.script->loads) << "the next one is loaded 5 s after";
}

TEST(Interstitial, the_none_provider_or_one_failing_mid_advert_leaves_the_level_flow_and_the_gold_as_they_were) {
    for (const bool none : {true, false}) {
        SCOPED_TRACE(none ? "none" : "fails mid-advert");
        // In the "none" pass rig.script is null, which is why each use of it below is guarded by
        // !none.
        AdvertRig rig(1.0 / 60, none ? noAdverts() : nullptr);
        rig.load("1_Hradek");
        Prefs::setInt("level", 1);
        Prefs::setInt("gold", 55);
        Ref<guiskript> before(&rig.hud());
        Log::Capture log;
        rig.hud().NextLevel();
        rig.frame(10);
        if (!none) {
            rig.script->finish(AdvertResult::Failed);
            EXPECT_TRUE(log.contains("the network went away")) << "the failure is logged";
        }
        rig.frame(5);
        EXPECT_FALSE(before);
        // Levels 1 and 2 share this scene, so its name alone cannot show that a load took place.
        // The dead Ref above does that.
        EXPECT_EQ("1_Hradek", rig.engine.scenes().activeSceneName());
        EXPECT_EQ(2, Prefs::getInt("level"));
        EXPECT_EQ(55, Prefs::getInt("gold"));
        EXPECT_FALSE(Reklamy::instance()->showing);
        // The failure has to be logged below error level, and a provider without adverts must
        // cause no error either.
        EXPECT_EQ(0, log.count(Log::Level::Error));
        if (!none) {
            const int loads = rig.script->loads;
            // The 0.1 s on top lets the frame that crosses the 10 s mark be played. The count must
            // rise by one, not by one per frame.
            rig.until(Time::time + 10.1);
            EXPECT_EQ(loads + 1, rig.script->loads) << "retried 10 s after the failure";
        }
    }
}

TEST(Interstitial, the_advert_switch_off_shows_none) {
    AdvertRig rig;
    rig.load("mainMenu");
    Prefs::setFloat("Reklamy", 1.0f);
    Log::Capture log;
    // Both ways of asking, ShowInterstitial() and reklam(), must respect the switch.
    rig.interstitial().ShowInterstitial();
    rig.adverts()->getComponent<Reklamy>()->reklam();
    EXPECT_EQ(0, rig.script->shows);
    EXPECT_FALSE(log.contains("reklam"));
    Prefs::setFloat("Reklamy", 0.5f);
    // No time has passed since the refused request, so this one also shows that a refusal does not
    // start the cooldown.
    rig.interstitial().ShowInterstitial();
    EXPECT_EQ(1, rig.script->shows) << "only exactly 1.0 is off";
}

TEST(AdvertSwitch, the_options_toggle_shows_and_writes_the_switch) {
    AdvertRig rig;
    // Written before the scene loads, because the toggle takes its first state from the store.
    Prefs::setFloat("Reklamy", 1.0f);
    rig.load("mainMenu");
    GameObject* toggle = rig.world.findPath("Canvas/OptionsWindow/Content/AdvertsToggle");
    ASSERT_NE(nullptr, toggle);
    // The window and the page that holds the toggle are opened first, and a frame is played so
    // that the toggle can set itself up.
    rig.world.findPath("Canvas/OptionsWindow")->setActive(true);
    toggle->transform().parent()->gameObject().setActive(true);
    rig.frame();
    Toggle& t = *toggle->getComponent<Toggle>();
    EXPECT_FALSE(t.isOn()) << "adverts are off";
    t.tap();
    // The stored value is the reverse of the toggle: on is 0.0 and off is 1.0.
    EXPECT_EQ(0.0f, Prefs::getFloat("Reklamy"));
    t.tap();
    EXPECT_EQ(1.0f, Prefs::getFloat("Reklamy"));
}

TEST(Rewarded, only_an_advert_watched_to_its_end_grants_and_exactly_its_reward) {
    struct Case {
        bool experience;
        AdvertResult result;
        int gold;
        float xp;
    };
    // The start is 20 gold and 5 xp, and a reward is 100 of one of them: 20 becomes 120 or 5
    // becomes 105. Closed and Failed leave both as they were.
    for (const Case c : {Case{false, AdvertResult::Closed, 20, 5.0f}, Case{false, AdvertResult::Completed, 120, 5.0f},
                         Case{true, AdvertResult::Completed, 20, 105.0f}, Case{false, AdvertResult::Failed, 20, 5.0f},
                         Case{true, AdvertResult::Closed, 20, 5.0f}}) {
        SCOPED_TRACE(std::string(c.experience ? "xp, " : "gold, ") + std::string(toString(c.result)));
        AdvertRig rig;
        rig.load("shop");
        Prefs::setInt("gold", 20);
        Prefs::setFloat("xp", 5.0f);
        rig.world.findObjectOfType<GameManagerSelector>()->rewarded(c.experience);
        ASSERT_EQ(1, rig.script->shows);
        // Half a second of the advert running, after which finish() delivers the result.
        rig.frame(30);
        rig.script->finish(c.result);
        EXPECT_EQ(c.gold, Prefs::getInt("gold"));
        EXPECT_FLOAT_EQ(c.xp, Prefs::getFloat("xp"));
        EXPECT_EQ(c.result == AdvertResult::Completed, rig.rewarded().confirmation->isPlaying());
        rig.frame(40);
        // Read after further frames, because the shop's own copy of the gold has to catch up with
        // the store.
        EXPECT_EQ(c.gold, rig.world.findObjectOfType<GameManagerSelector>()->Coins) << "the shop shows it";
    }
}

TEST(Rewarded, the_reward_is_the_one_asked_for_with_the_advert_and_the_none_provider_grants_nothing) {
    {
        AdvertRig rig;
        rig.load("shop");
        Prefs::setInt("gold", 20);
        rig.rewarded().ShowRewarded(false);
        // If this refused request replaced the pending reward, the finished advert would pay xp
        // and gold would stay at 20.
        rig.rewarded().ShowRewarded(true);  // while the first shows: nothing is ready
        EXPECT_EQ(1, rig.script->shows);
        rig.script->finish(AdvertResult::Completed);
        EXPECT_EQ(120, Prefs::getInt("gold"));
        EXPECT_FLOAT_EQ(0.0f, Prefs::getFloat("xp"));
    }
    AdvertRig rig(1.0 / 60, noAdverts());
    rig.load("shop");
    Prefs::setInt("gold", 20);
    rig.world.findObjectOfType<GameManagerSelector>()->rewarded(false);
    rig.frame(120);
    EXPECT_EQ(20, Prefs::getInt("gold"));
}

TEST(Rewarded, the_house_card_watched_to_its_end_in_the_shop_adds_100_gold) {
    // A plain EngineRig, so the engine keeps its own provider, which puts up the HouseAdvert
    // object.
    EngineRig rig;
    rig.engine.scenes().loadScene("shop");
    rig.frame(3);
    Prefs::setInt("gold", 20);
    rig.world.findObjectOfType<GameManagerSelector>()->rewarded(false);
    GameObject* card = rig.world.find("HouseAdvert");
    ASSERT_NE(nullptr, card);
    // Half a second longer than the time needed for the reward, in frames at 60 per second: a
    // setting of 5 s would give 330 frames.
    rig.frame(static_cast<int>((rig.engine.adverts().settings().rewardedSeconds + 0.5) * 60));
    card->getComponent<HouseAdvert>()->Close();
    EXPECT_EQ(120, Prefs::getInt("gold"));
}

}  // namespace
}  // namespace stin::test
