/*
 * Runs the advert service and its house provider inside a test engine, from a request to the
 * single report that ends it. HouseRig sends requests through the service and collects each answer
 * in a list, then reads the card, its close button and its countdown out of the game world by
 * object name. Nothing moves on until a test runs frames, so the usual order is show, let some
 * seconds pass, press, and then look at the reports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/AdvertService.h"
#include "platform/app/HouseAdvert.h"
#include "platform/app/HouseAdvertProvider.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

struct Report {
    AdvertResult result;
    std::string message;
};

// The house provider of the engine's settings, with the reports of its requests.
struct HouseRig : EngineRig {
    explicit HouseRig(double dt = 1.0 / 60) : EngineRig(dt) {}

    AdvertService& adverts() { return engine.adverts(); }
    // The cast to a reference throws std::bad_cast when the settings chose another provider, so a
    // test cannot go on with the wrong one.
    HouseAdvertProvider& house() { return dynamic_cast<HouseAdvertProvider&>(adverts().provider()); }
    void show(AdvertFormat format) {
        // The callback holds a pointer to the rig and adds to its list, so an answer given inside
        // show is already there when show returns.
        adverts().show(format, [this](AdvertResult r, const std::string& m) { reports.push_back({r, m}); });
    }
    GameObject* card() { return world.find("HouseAdvert"); }
    GameObject* close() { return world.find("HouseAdvert/Close"); }
    std::string countdown() { return world.find("HouseAdvert/Countdown")->getComponent<Text>()->text; }
    // Calls the component directly and not through the button, so a press can be tried before the
    // button exists. The card must still be in the world.
    void press() { card()->getComponent<HouseAdvert>()->Close(); }
    // Frames of real time, whatever the time scale.
    void seconds(double s) { frame(static_cast<int>(s / frameTime + 0.5)); }

    std::vector<Report> reports;
};

TEST(AdvertService, the_settings_choose_the_house_provider_without_consent_and_name_the_units) {
    HouseRig rig;
    EXPECT_EQ("house", rig.adverts().provider().name());
    const AdvertSettings& s = rig.adverts().settings();
    EXPECT_FALSE(s.consent) << "no personalised adverts until the player agrees";
    EXPECT_GT(s.closeAfter, 0.0f);
    EXPECT_GT(s.rewardedSeconds, s.closeAfter);
    const AdvertRequest interstitial = rig.adverts().request(AdvertFormat::Interstitial);
    const AdvertRequest rewarded = rig.adverts().request(AdvertFormat::Rewarded);
    EXPECT_FALSE(interstitial.personalised);
    EXPECT_FALSE(rewarded.personalised);
    EXPECT_EQ(s.appId, interstitial.appId);
    EXPECT_FALSE(interstitial.unitId.empty());
    EXPECT_NE(interstitial.unitId, rewarded.unitId);
}

TEST(AdvertService, an_unknown_provider_is_named_once_and_shows_nothing) {
    AdvertSettings settings;
    settings.provider = "sdk-of-another-phone";
    Log::Capture log;
    std::unique_ptr<AdvertProvider> provider = makeAdvertProvider(settings);
    EXPECT_EQ("none", provider->name());
    EXPECT_EQ(1, log.count(Log::Level::Error));
    EXPECT_TRUE(log.contains("sdk-of-another-phone"));
    // Starts empty, and an empty optional equals no result, so the check below fails if the
    // callback was not called during show.
    std::optional<AdvertResult> answer;
    provider->show({}, [&](AdvertResult r, const std::string&) { answer = r; });
    EXPECT_EQ(AdvertResult::NotAvailable, answer) << "answered before show returns";
}

class HouseCard : public ::testing::TestWithParam<double> {};

TEST_P(HouseCard, an_interstitial_can_be_closed_after_its_wait_in_real_time_and_reports_closed_once) {
    HouseRig rig(GetParam());
    const float wait = rig.adverts().settings().closeAfter;
    Time::timeScale = 0.0f;  // the level-complete panel stands still behind it
    rig.show(AdvertFormat::Interstitial);
    ASSERT_NE(nullptr, rig.card());
    // Leaves half a second of the wait, which the countdown must show as 1 and not as 0.
    rig.seconds(wait - 0.5);
    EXPECT_FALSE(rig.close()) << "no close button yet";
    EXPECT_EQ("Close in 1", rig.countdown());
    rig.press();
    EXPECT_TRUE(rig.reports.empty()) << "a press before the wait is not a close";
    rig.seconds(0.6);
    ASSERT_NE(nullptr, rig.close());
    rig.press();
    // The second press comes before a frame has removed the card, so it reaches the same component
    // and must not add a second report.
    rig.press();
    ASSERT_EQ(1u, rig.reports.size());
    EXPECT_EQ(AdvertResult::Closed, rig.reports[0].result);
    rig.frame();
    EXPECT_EQ(nullptr, rig.card()) << "the card is gone";
}

TEST_P(HouseCard, a_rewarded_card_counts_down_and_reports_completed_only_at_its_end) {
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        HouseRig rig(GetParam());
        const float length = rig.adverts().settings().rewardedSeconds;
        rig.show(AdvertFormat::Rewarded);
        // The cast drops any fraction, so this holds for a reward time in whole seconds.
        EXPECT_EQ("Reward in " + std::to_string(static_cast<int>(length)) + " s", rig.countdown());
        // Stops with 1.5 s left, shown as 2, or 0.1 s past the end. The button is there in both
        // cases; only the result of the press differs.
        rig.seconds(early ? length - 1.5 : length + 0.1);
        EXPECT_EQ(early ? "Reward in 2 s" : "Reward earned", rig.countdown());
        ASSERT_NE(nullptr, rig.close());
        rig.press();
        ASSERT_EQ(1u, rig.reports.size());
        EXPECT_EQ(early ? AdvertResult::Closed : AdvertResult::Completed, rig.reports[0].result);
    }
}

// The names come from the frame time: 1/30 is about 0.033, above 0.03; 1/60 is about 0.017, above
// 0.01; 1/144 is below both.
INSTANTIATE_TEST_SUITE_P(FrameRates, HouseCard, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const auto& i) { return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps"; });

TEST(HouseCard, game_time_stands_still_behind_it_whatever_the_time_scale_and_goes_on_after) {
    HouseRig rig;
    rig.show(AdvertFormat::Interstitial);
    const double shownAt = Time::time;
    rig.seconds(4.0);
    EXPECT_EQ(1.0f, Time::timeScale) << "the game's own time scale is left as it was";
    EXPECT_DOUBLE_EQ(shownAt, Time::time);
    rig.press();
    rig.seconds(1.0);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(shownAt + 1.0, Time::time, 0.02);
}

TEST(HouseCard, stays_through_a_scene_load_and_a_second_request_meanwhile_fails_at_once) {
    HouseRig rig;
    rig.show(AdvertFormat::Interstitial);
    rig.show(AdvertFormat::Rewarded);
    // No frame has run and the first card is still open, so the one report can only belong to the
    // second request.
    ASSERT_EQ(1u, rig.reports.size());
    EXPECT_EQ(AdvertResult::Failed, rig.reports[0].result);
    rig.engine.scenes().loadScene("predvyber");
    rig.frame(3);
    EXPECT_EQ("predvyber", rig.engine.scenes().activeSceneName());
    ASSERT_NE(nullptr, rig.card()) << "the card covers the next scene too";
    EXPECT_EQ(0, rig.card()->getComponent<HouseAdvert>()->card) << "and is the first card of the turn";
}

TEST(HouseCard, the_cards_take_turns) {
    HouseRig rig;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        rig.show(AdvertFormat::Interstitial);
        shown.push_back(rig.card()->getComponent<HouseAdvert>()->card);
        // Removed at once, because a card still on screen would make the next request fail. The
        // fourth request starts again at card 0.
        rig.world.destroyImmediate(rig.card());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0}), shown);
}

TEST(HouseCard, taken_off_the_screen_before_it_was_closed_reports_failed) {
    HouseRig rig;
    rig.show(AdvertFormat::Rewarded);
    rig.seconds(20.0);
    // This removal needs the frame that follows before the report is checked.
    rig.world.destroy(rig.card());
    rig.frame();
    ASSERT_EQ(1u, rig.reports.size());
    EXPECT_EQ(AdvertResult::Failed, rig.reports[0].result) << "even when its seconds had run out";
    rig.show(AdvertFormat::Interstitial);
    EXPECT_NE(nullptr, rig.card()) << "and the next one can show";
}

}  // namespace
}  // namespace stin::test
