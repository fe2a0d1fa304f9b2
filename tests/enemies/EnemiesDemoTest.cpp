#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

struct Stay {
    std::string state;
    double from;
};

// The states a watched value went through, each once per stay, with when it began.
std::vector<Stay> staysOf(const Json& samples, const char* key) {
    std::vector<Stay> out;
    for (const Json& s : samples) {
        std::string v = s[key].is_string() ? s[key].get<std::string>() : "";
        if (out.empty() || out.back().state != v) out.push_back({v, s["time"].get<double>()});
    }
    return out;
}
std::vector<std::string> namesOf(const std::vector<Stay>& stays) {
    std::vector<std::string> out;
    for (const Stay& s : stays) out.push_back(s.state);
    return out;
}
float flat(const Json& a, const Json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

// The hero comes into the yard, is seen and chased, gets away east past the far wall; the guard goes on to
// where it lost the hero, gives up after three seconds out of sight and walks back to its round. Across
// the gap another jumps the link and back.
TEST(EnemiesDemo, the_hero_is_seen_chased_and_lost_the_guard_returns_to_its_round_and_another_jumps_the_link) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/enemies.json"));
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
    const Json& samples = r.result["samples"];

    const std::vector<Stay> yard = staysOf(samples, "Enemy Patrol:AIBehaviors.currentStateName");
    ASSERT_EQ(namesOf(yard), (std::vector<std::string>{"Patrol", "GetHelp", "Follow", "Patrol"}));
    // The call lasts its timer; the chase ends three seconds after the hero was last in sight.
    EXPECT_NEAR(yard[2].from - yard[1].from, 0.4, 2.0 / 60);
    EXPECT_GT(yard[3].from - yard[2].from, 3.0);
    EXPECT_EQ(namesOf(staysOf(samples, "Enemy Guard:AIBehaviors.currentStateName")),
              (std::vector<std::string>{"Patrol", "Help", "Patrol"}));

    // Walking its round, running after the hero; back on its round at the end.
    bool ranAfter = false;
    for (const Json& s : samples) {
        const Json& v = s["Enemy Patrol:NavMeshAgent.velocity"];
        const float speed = std::hypot(v[0].get<float>(), v[2].get<float>());
        const std::string state = s["Enemy Patrol:AIBehaviors.currentStateName"];
        const Json& clips = s["Enemy Patrol/Figure:Animation.playing"];
        if (state == "Follow" && speed > 2.0f) {
            ranAfter = true;
            EXPECT_EQ(clips.back(), "run") << s["time"];
        }
        if (speed < 0.01f && clips.size() == 1) {
            EXPECT_EQ(clips[0], "idle") << s["time"] << " stands";
        }
    }
    EXPECT_TRUE(ranAfter);
    const Json& last = samples.back();
    EXPECT_LT(flat(last["Enemy Patrol:Transform.position"], Json::array({-14, 0, -10})), 6.0f) << last.dump();
    EXPECT_GT(flat(last["#Player:Transform.position"], last["Enemy Patrol:Transform.position"]), 18.0f);

    // Over the link and back: each jump hands back to the round, and the agent never waits on the link.
    const std::vector<std::string> north = namesOf(staysOf(samples, "Enemy North:AIBehaviors.currentStateName"));
    std::vector<std::string> jumps;
    for (std::size_t i = 0; i + 1 < north.size(); ++i)
        if (north[i] == "Jump") jumps.push_back(north[i + 1]);
    EXPECT_EQ(jumps, (std::vector<std::string>{"Patrol", "Patrol"}));
    int onLink = 0;
    for (const Json& s : samples) {
        onLink = s["Enemy North:NavMeshAgent.isOnOffMeshLink"].get<bool>() ? onLink + 1 : 0;
        ASSERT_LT(onLink, 3) << s["time"];
    }
    EXPECT_GT(samples.back()["Enemy North:Transform.position"][2].get<float>(), 13.0f) << "back on the north side";
}

}  // namespace
}  // namespace stin::test
