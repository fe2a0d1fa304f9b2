/*
 * Plays the combat demo from its own JSON on a copy of the playground whose dummy carries a
 * counter of blade contacts, then judges the recorded run. The counting component is registered
 * under its type name because both the edited scene and the watched path refer to it by that
 * string. Samples supply what happened along the way, and the "final" record supplies the state at
 * the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CombatScenario.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace stin::test {

// Counts the blade tips that enter the dummy's trigger volume, as the enemies' damage will.
class SwordTipListener final : public Component {
    STIN_COMPONENT(SwordTipListener)
public:
    // Describing the field is what lets the watched path kHits read it by name.
    static void describe(TypeBuilder<SwordTipListener>& t) { STIN_FIELDS(t, hits); }
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject().name() == "swordTip") ++hits;
    }
    int hits = 0;
};
STIN_REGISTER_COMPONENT(SwordTipListener)

namespace {

constexpr const char* kHits = "Targets/Dummy:SwordTipListener.hits";

TEST(CombatDemo, plays_to_its_end_with_the_combos_on_the_dummy_two_arrows_in_it_and_a_star) {
    Json demo;
    ASSERT_TRUE(SceneLoader::readJson(Content::path("demos/combat.json"), demo));
    TempDir dir;
    // The array is assigned, not appended to, so the listener takes the place of the components
    // that child had.
    demo["scene"] = playgroundCopy(dir, "listening", Json::object(), [](Json& scene) {
        for (Json& o : scene["objects"])
            if (o.value("name", "") == "Targets")
                o["children"][0]["components"] = Json::array({Json{{"type", "SwordTipListener"}}});
    });
    // With a sample for each frame, an action that lasts only briefly cannot fall between two
    // samples.
    demo["sample_every"] = 1;
    for (const char* w : {kHits, kAction, "Targets/Dummy/Hip/Sip:move.cerveny", "hvezda:Transform.position",
                          "hvezda:move.stop1"})
        demo["watch"].push_back(w);
    ScenarioResult r = ScenarioRunner::run(demo, "combat.json");
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& samples = r.result["samples"];
    // Rounded, because the quotient of two doubles can land just under a whole number.
    EXPECT_EQ(std::lround(demo["seconds"].get<double>() / demo["frame_dt"].get<double>()), r.result["frames"]);

    std::set<int> actions;
    // Samples come in time order, so each assignment overwrites the one before and the last sample
    // up to 5.5 s or 12 s wins. A value left at -1 would fail both checks below.
    int hitsBeforeSword = -1, hitsAfterCombos = -1;
    for (const Json& s : samples) {
        actions.insert(s[kAction].get<int>());
        if (s["time"].get<double>() <= 5.5) hitsBeforeSword = s[kHits].get<int>();
        if (s["time"].get<double>() <= 12.0) hitsAfterCombos = s[kHits].get<int>();
    }
    for (Action a : {Action::DrawSword, Action::Attack_L1, Action::Attack_L2, Action::Attack_L3, Action::Attack_R1,
                     Action::Attack_R2, Action::Attack_R3, Action::DrawBow, Action::ShootBow, Action::ThrowShuriken})
        EXPECT_TRUE(actions.count(of(a))) << "action " << of(a) << " was played";
    EXPECT_EQ(0, hitsBeforeSword) << "the holstered sword touches nothing";
    EXPECT_GE(hitsAfterCombos, 3) << "the swings reached the dummy";
    EXPECT_EQ(hitsAfterCombos, samples.back()[kHits]) << "and nothing once the sword is back in its holster";

    const Json& last = r.result["final"];
    EXPECT_EQ(1, last["#Player:HeroAnim.celkemSipy"]) << "two of the three arrows shot";
    EXPECT_EQ(true, last["Targets/Dummy/Hip/Sip:move.cerveny"]) << "the red one first, stuck in the dummy's hip";
    ASSERT_TRUE(last["hvezda:Transform.position"].is_array()) << "a star was thrown";
    EXPECT_LT(last["hvezda:Transform.position"][2].get<float>(), -7.0f) << "toward the targets";
    EXPECT_EQ(1.0f, last["timeScale"].get<float>());
}

}  // namespace
}  // namespace stin::test
