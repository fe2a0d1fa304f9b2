/*
 * Runs scenarios on the playground scene, or on a changed or renamed copy of it, and checks which
 * weapons and HUD objects the hero's start step picks. A test fills the scenario's store, names
 * the paths to watch and the keys to tap, and calls run(); only then are there samples to read.
 * Expected objects are compared by their path in the scene, which model() builds from a rack, a
 * prefix and an index. The last test runs its scenario through ScenarioRunner instead, to read the
 * exit code and the log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "HeroScenario.h"

namespace stin::test {
namespace {

// Object, component and field in one path. The same string is watched before the run and used as
// the key into a sample after it.
constexpr const char* kSwordHand = "#Player:HeroAnim.sword_Hand";
constexpr const char* kSwordHolster = "#Player:HeroAnim.sword_Holster";
constexpr const char* kBowHand = "#Player:HeroAnim.bow_Hand";
constexpr const char* kBowHolster = "#Player:HeroAnim.bow_Holster";

// Where the hero prefab keeps each category's models, hand and holster versions at equal indices.
const std::string kRig = "_Ninja/root/spine/spine2/";
// Chooses the parent by rack: axe and mace holsters hang from the root, melee hands from the right
// hand, bows in use from the left, and the sword and bow holsters fall through to spine2. For
// example, ("AxesHolster", "axe", 3) gives _Ninja/root/AxesHolster/axe_03.
std::string model(const std::string& rack, const char* prefix, int i) {
    const std::string parent = rack == "AxesHolster" || rack == "MacesHolster" ? "_Ninja/root/"
                               : rack == "SwordsHand" || rack == "AxesHand" || rack == "MacesHand"
                                   ? kRig + "upperarm_R/forearm_R/hand_R/"
                               : rack == "BowsHand" ? kRig + "upperarm_L/forearm_L/hand_L/"
                                                    : kRig;
    // Room for 15 characters and the terminator; snprintf would cut a longer name short. The index
    // is padded to two digits, so 3 becomes 03 and 51 stays as it is.
    char name[16];
    std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
    return parent + rack + "/" + name;
}
std::string shown(const std::string& object) { return object + ":GameObject.activeSelf"; }

// Prepares a scenario without running it, so the caller can still add watches and taps or replace
// its length. The four weapon fields and the weapon state are watched for every caller.
HeroScenario started(Json store, const std::string& scene = "playground") {
    HeroScenario s(0.2, HeroScenario::kStep, scene);
    s.scenario["store"] = std::move(store);
    s.watch(kSwordHand).watch(kSwordHolster).watch(kBowHand).watch(kBowHolster).watch("#Player:HeroAnim.weaponState");
    return s;
}

// Each case stores a kind, an index and bow 16, then expects the holster and hand fields to point
// at models with the same number. "sekera" with 3 gives axe_03 in both racks.
TEST(HeroAnim, the_melee_weapon_and_the_bow_come_from_the_stored_loadout) {
    struct Case {
        const char* zbran;
        int index;
        const char* holsterRack;
        const char* handRack;
        const char* prefix;
        int expected;  // the scene's own sword (index 0) for a kind the store does not name
    };
    // The last case names no kind, so its stored index 7 is not used and sword_00 stays.
    const Case cases[] = {{"sekera", 3, "AxesHolster", "AxesHand", "axe", 3},
                          {"mec", 51, "SwordsHolster", "SwordsHand", "sword", 51},
                          {"kladivo", 12, "MacesHolster", "MacesHand", "mace", 12},
                          {"", 7, "SwordsHolster", "SwordsHand", "sword", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zbran);
        const std::string holster = model(c.holsterRack, c.prefix, c.expected);
        const std::string hand = model(c.handRack, c.prefix, c.expected);
        const std::string bowHolster = model("BowsHolster", "bow", 16), bowHand = model("BowsHand", "bow", 16);
        // Each stored value is wrapped in an object whose key gives its type, "string" or "int".
        HeroScenario s = started(Json{{"zbran", Json{{"string", c.zbran}}},
                                      {"indexZbrane", Json{{"int", c.index}}},
                                      {"luk", Json{{"int", 16}}}});
        // The visibility paths depend on the case, so they are added here, before run().
        s.watch(shown(holster)).watch(shown(hand)).watch(shown(bowHolster)).watch(shown(bowHand)).run();
        const Json& after = s.sample(0.1);
        EXPECT_EQ(holster, after[kSwordHolster]);
        EXPECT_EQ(hand, after[kSwordHand]);
        EXPECT_EQ(bowHolster, after[kBowHolster]);
        EXPECT_EQ(bowHand, after[kBowHand]);
        // Both versions of a weapon are assigned, but only the holstered one is visible.
        EXPECT_TRUE(after[shown(holster)].get<bool>());
        EXPECT_FALSE(after[shown(hand)].get<bool>());
        EXPECT_TRUE(after[shown(bowHolster)].get<bool>());
        EXPECT_FALSE(after[shown(bowHand)].get<bool>());
        // Holstered weapons show, but the hero starts on foot with nothing selected.
        EXPECT_EQ(0, after["#Player:HeroAnim.mainState"]);
        // Enumerations appear as their integers: 0 is MainState::Normal and 5 is
        // WeaponState::None.
        EXPECT_EQ(5, after["#Player:HeroAnim.weaponState"]);
    }
}

TEST(HeroAnim, its_start_finds_the_hud_and_camera_objects_and_hides_the_message_and_the_attack_button) {
    HeroScenario s(0.1);
    // One table serves both for the watches and for the checks, so no path can be watched and then
    // forgotten. References to objects read as scene paths, strings and flags as themselves.
    const std::pair<const char*, Json> found[] = {
        {"#Player:HeroAnim.guisSkriptt", "HUD"},
        {"#Player:HeroAnim.Kamera", "Main Camera"},
        {"#Player:HeroAnim.CrosHair", "HUD/HeroHud/CrosHair"},
        {"#Player:HeroAnim.VznikSipCamera", "Main Camera/SipKamera"},
        {"#Player:HeroAnim.nejsouSipyTEXT", "HUD/HeroHud/NoArrows"},
        {"#Player:HeroAnim.text", "HUD/HeroHud/ArrowCount/Count"},
        {"#Player:HeroAnim.a", "_Ninja"},
        {"#Player:HeroAnim.aC", "idle"},
        {"#Player:HeroAnim.impactM", "land"},
        {"HUD/HeroHud/NoArrows:GameObject.activeSelf", false},
        {"HUD/HeroHud/AttackButton:GameObject.activeSelf", false},
        {"HUD/HeroHud/AttackIndicator:GameObject.activeSelf", false},
    };
    for (const auto& [path, value] : found) s.watch(path);
    s.watch("#Player:HeroAnim.objekty2").run();
    const Json& after = s.samples.back();
    for (const auto& [path, value] : found) EXPECT_EQ(value, after[path]) << path;
    // The position in the list matters: slot 6 must hold the attack button.
    EXPECT_EQ("HUD/HeroHud/AttackButton", after["#Player:HeroAnim.objekty2"][6]) << "the object tagged attackbutton";
}

// The scene's name is what differs here: a copy of the playground called 0_Tutorial. The store
// asks for axe 3 and bow 2, yet the hero gets sword 46 and bow 5.
TEST(HeroAnim, the_tutorial_hands_out_its_own_loadout_whatever_the_store_holds) {
    // Declared before the scenario that uses the copied scene, so it is destroyed after it.
    TempDir dir;
    const std::string scene = playgroundCopy(dir, "0_Tutorial");
    HeroScenario s = started(Json{{"zbran", Json{{"string", "sekera"}}},
                                  {"indexZbrane", Json{{"int", 3}}},
                                  {"luk", Json{{"int", 2}}}},
                             scene);
    s.watch(shown(model("SwordsHolster", "sword", 46))).watch(shown(model("AxesHolster", "axe", 3))).run();
    const Json& after = s.sample(0.1);
    // Confirms that the copy was loaded, without which the loadout below would say nothing about
    // the tutorial.
    EXPECT_EQ("0_Tutorial", after["scene"]);
    EXPECT_EQ(model("SwordsHolster", "sword", 46), after[kSwordHolster]);
    EXPECT_EQ(model("SwordsHand", "sword", 46), after[kSwordHand]);
    EXPECT_EQ(model("BowsHolster", "bow", 5), after[kBowHolster]);
    EXPECT_EQ(model("BowsHand", "bow", 5), after[kBowHand]);
    EXPECT_TRUE(after[shown(model("SwordsHolster", "sword", 46))].get<bool>());
    // The stored axe must not appear next to the tutorial's sword.
    EXPECT_FALSE(after[shown(model("AxesHolster", "axe", 3))].get<bool>());
}

TEST(HeroAnim, an_empty_bow_slot_becomes_an_empty_obj_that_shows_no_bow_and_the_switch_skips) {
    TempDir dir;
    // The scene lists one bow whose holster model it left empty.
    const std::string scene = playgroundCopy(dir, "nobow", Json{{"HeroAnim.bows_Holster", Json::array({nullptr})}});
    // Index 0 selects the only slot in the list, the one left empty.
    HeroScenario s = started(Json{{"luk", Json{{"int", 0}}}}, scene);
    // Replaces the short default, which would end before the first tap at 1.0.
    s.scenario["seconds"] = 2.0;
    s.watch(shown(model("BowsHand", "bow", 0))).watch(shown(model("BowsHolster", "bow", 0)));
    // Q steps None, Unarmed, Sword, then past the bow.
    s.tap("Q", 1.0).tap("Q", 1.3).tap("Q", 1.6).run();
    const Json& after = s.sample(0.1);
    // The field gets a stand-alone object of this name rather than null, and the bow_00 models
    // stay hidden.
    EXPECT_EQ("emptyObj", after[kBowHolster]);
    EXPECT_FALSE(after[shown(model("BowsHand", "bow", 0))].get<bool>());
    EXPECT_FALSE(after[shown(model("BowsHolster", "bow", 0))].get<bool>());
    // Each sample is taken 0.1 s after a tap. The states run 0 Unarmed, 1 Sword, 3 Rifle; 2, Bow,
    // is left out.
    EXPECT_EQ(0, s.sample(1.1)["#Player:HeroAnim.weaponState"]);
    EXPECT_EQ(1, s.sample(1.4)["#Player:HeroAnim.weaponState"]);
    EXPECT_EQ(3, s.sample(1.7)["#Player:HeroAnim.weaponState"]) << "Bow has no model: on to Rifle";
}

// Only the prepared scenario is taken from started(); running it directly gives access to the
// result's final values and log.
TEST(HeroAnim, a_stored_index_beyond_the_models_keeps_the_scenes_weapon_and_says_so) {
    Json scenario = started(Json{{"zbran", Json{{"string", "kladivo"}}}, {"indexZbrane", Json{{"int", 40}}}}).scenario;
    ScenarioResult r = ScenarioRunner::run(scenario, "loadout.json");
    // An index out of range is reported but does not fail the run.
    ASSERT_EQ(0, r.exitCode) << r.error;
    // Neither the mace kind nor the index takes effect: the holster still refers to the scene's
    // sword_00.
    EXPECT_EQ(model("SwordsHolster", "sword", 0), r.result["final"][kSwordHolster]);
    int errors = 0;
    for (const Json& line : r.result["log"])
        if (line["level"] == "error") {
            ++errors;
            // Every error line has to name both the store key and the bad value, and the count
            // after the loop allows just one such line.
            EXPECT_NE(std::string::npos, line["text"].get<std::string>().find("\"indexZbrane\"")) << line;
            EXPECT_NE(std::string::npos, line["text"].get<std::string>().find("40")) << line;
        }
    EXPECT_EQ(1, errors);
}

}  // namespace
}  // namespace stin::test
