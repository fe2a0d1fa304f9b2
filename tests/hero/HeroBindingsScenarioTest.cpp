#include <gtest/gtest.h>

#include "HeroScenario.h"

namespace stin::test {
namespace {

// The playground's hero faces +z; holding forward walks it that way.
TEST(HeroBindings, a_rebound_key_drives_its_action_and_the_old_key_no_longer_does) {
    struct Case {
        const char* held;
        bool moves;
    };
    for (const Case c : {Case{"I", true}, Case{"W", false}, Case{"E", true}}) {
        SCOPED_TRACE(c.held);
        HeroScenario s(2.5, HeroScenario::k60Fps);
        // Forward on I; climb on W swaps, so E walks forward as W did.
        s.scenario["settings"] = Json{{"controls", {{"keys", {{"Forward", "I"}}}}}};
        if (std::string(c.held) == "E") s.scenario["settings"]["controls"]["keys"] = Json{{"Climb", "W"}};
        s.hold(c.held, 0.5, 2.0).run();
        const float walked = s.position(2.4, 2) - s.position(0.4, 2);
        if (c.moves) EXPECT_GT(walked, 1.0f);
        else EXPECT_NEAR(0.0f, walked, 0.05f);
    }
}

TEST(HeroBindings, a_scenario_with_a_bad_setting_is_refused_with_its_path) {
    HeroScenario s(0.5);
    s.scenario["settings"] = Json{{"controls", {{"keys", {{"Forward", "NoSuchKey"}}}}}};
    const ScenarioResult r = ScenarioRunner::run(s.scenario, "bad.json");
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.error.find("bad.json: /settings/controls/keys/Forward: expected a key name")) << r.error;
}

}  // namespace
}  // namespace stin
