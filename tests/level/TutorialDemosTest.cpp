// The shipped demos of the two tutorials, played from their start with input only: the hints come in
// the course's order and each tutorial ends in the scene that follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

// What shows, in the order it first appears: the names of the notices (objects below `group` watched
// for being shown) and the texts of the hint label while it shows. A notice stays up for its seconds
// beside the next hints, so only its first appearance counts.
std::vector<std::string> shownInOrder(const Json& samples, const std::string& scene, const std::string& group,
                                      const std::string& label) {
    std::vector<std::string> seen;
    auto add = [&seen](const std::string& s) {
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
    };
    for (const Json& s : samples) {
        if (s["scene"] != scene) continue;
        for (const auto& [path, value] : s.items())
            if (path.starts_with(group) && value.is_boolean() && value.get<bool>())
                add(path.substr(group.size(), path.find(':') - group.size()));
        if (s[label + ":GameObject.activeSelf"] == true) add(s[label + ":Text.text"].get<std::string>());
    }
    return seen;
}

// The hint texts shown while the pointer at `pointer` (a child of the hint label) shows.
std::set<std::string> textsPointedBy(const Json& samples, const std::string& pointer) {
    std::set<std::string> texts;
    for (const Json& s : samples)
        if (s["TutorialHints/Hint/" + pointer + ":GameObject.activeInHierarchy"] == true)
            texts.insert(s["TutorialHints/Hint:Text.text"].get<std::string>());
    return texts;
}

ScenarioResult play(const char* demo) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path(demo));
    EXPECT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    return r;
}

TEST(TutorialDemos, the_movement_tutorial_teaches_each_move_in_turn_and_leads_on_to_the_combat_tutorial) {
    const ScenarioResult r = play("demos/tutorial.json");
    const Json& samples = r.result["samples"];
    const std::vector<std::string> expected = {
        "LookNotice", "WalkNotice", "RunNotice", "SprintNotice", "SneakNotice", "JumpNotice", "RollNotice",
        "Tip: Walk to the and of beam to collect the star and jump down to a heap of hay",
        "Tip: Get close to the wall and press E to climb up", "Tip: Press D 》for side climbing",
        "Tip: Press《 A for side climbing", "Tip: Hold E to climb up", "Tip: Here, close to the wall press E",
        "Tip: Hold W to keep climbing up", "SwimNotice", "PauseNotice"};
    EXPECT_EQ(expected, shownInOrder(samples, "0_Tutorial", "Notices/", "TutorialHints/Hint"));

    // The intro for its 10 s, and then the first two hints.
    for (const Json& s : samples) {
        const double t = s["time"].get<double>();
        if (t > 9.9) break;
        if (t < 0.05) continue;
        EXPECT_TRUE(s["IntroCanvas/zacatek:GameObject.activeSelf"].get<bool>()) << t;
    }
    bool blinked = false;
    std::set<int> moves, states;
    std::set<int> climbs;
    bool paused = false;
    float shimmied = 0.0f;
    for (const Json& s : samples) {
        if (s["scene"] != "0_Tutorial") break;
        climbs.insert(s["#Player:HeroClimb.climbState"].get<int>());
        if (s["#Player:HeroAnim.mainState"] == 4) shimmied = std::max(shimmied, s["#Player:Transform.position"][0].get<float>());
        blinked |= s["TutorialHints/Rings/Climb:BlinkingHighlight.blinking"] == true;
        moves.insert(s["#Player:HeroMotor.moveState"].get<int>());
        states.insert(s["#Player:HeroAnim.mainState"].get<int>());
        paused |= s["timeScale"].get<float>() == 0.0f;
    }
    EXPECT_TRUE(blinked) << "the climbing hints blink the climb button's ring";
    const std::set<std::string> climbTexts = textsPointedBy(samples, "Pointer4");
    EXPECT_TRUE(climbTexts.count("Tip: Get close to the wall and press E to climb up")) << "the climb hint points at its button";
    EXPECT_FALSE(climbTexts.count("Tip: Press D 》for side climbing")) << "a hint about moving points elsewhere";
    EXPECT_TRUE(textsPointedBy(samples, "Pointer0").count("Tip: Press D 》for side climbing"));
    for (int m : {0, 2, 3, 4, 5}) EXPECT_TRUE(moves.count(m)) << "run, walk, sprint, sneak, balance: " << m;
    for (int m : {1, 5, 6, 8, 9}) EXPECT_TRUE(states.count(m)) << "jump, swim, balance, sneak, roll: " << m;
    EXPECT_TRUE(paused);
    EXPECT_TRUE(climbs.count(6)) << "hung from the wall's edge";
    EXPECT_GT(shimmied, 1.0f) << "and moved along it";
    EXPECT_TRUE(climbs.count(8)) << "and climbed onto its top";
    EXPECT_EQ("0_Combat tutorial", r.result["final"]["scene"]);
}

TEST(TutorialDemos, the_combat_tutorial_opens_its_stages_one_by_one_and_starts_the_campaign) {
    const ScenarioResult r = play("demos/combat_tutorial.json");
    const Json& samples = r.result["samples"];
    const std::vector<std::string> expected = {
        "Tip: Look for arrows to use the bow or sword (left Ctrl or the mouse to strike) to kill your enemies",
        "BowNotice", "StarNotice", "DoneNotice"};
    EXPECT_EQ(expected, shownInOrder(samples, "0_Combat tutorial", "CourseCanvas/", "TutorialHints/Hint"));
    // Its intro for the first 4 s.
    for (const Json& s : samples) {
        const double t = s["time"].get<double>();
        if (s["scene"] != "0_Combat tutorial" || t < 0.05 || (t > 3.9 && t < 4.1)) continue;
        EXPECT_EQ(t < 4.0, s["IntroCanvas/zacatek:GameObject.activeSelf"].get<bool>()) << t;
    }
    // Each stage opens on its own check, sword first, then the bow, then the stars.
    double opened[3] = {0, 0, 0};
    for (const Json& s : samples)
        for (int i = 0; i < 3; ++i)
            if (opened[i] == 0 && s["Course:tutorialShoot.konec" + std::to_string(i + 1)] == true) opened[i] = s["time"].get<double>();
    EXPECT_LT(0, opened[0]);
    EXPECT_LT(opened[0], opened[1]);
    EXPECT_LT(opened[1], opened[2]);
    bool blinked = false;
    for (const Json& s : samples) blinked |= s["TutorialHints/Rings/Sword:BlinkingHighlight.blinking"] == true;
    EXPECT_TRUE(blinked);
    // The sword hint points at the sword, and its pointer goes with it 5 s later.
    EXPECT_EQ(std::set<std::string>{expected[0]}, textsPointedBy(samples, "Pointer5"));
    EXPECT_NE(true, samples.back()["TutorialHints/Hint/Pointer5:GameObject.activeInHierarchy"]);
    EXPECT_EQ("1_Hradek", r.result["final"]["scene"]);
}

}  // namespace
}  // namespace stin::test
