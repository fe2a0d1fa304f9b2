/*
 * Plays the shop scene with scripted buttons, keys and finger moves, then checks its labels frame
 * by frame and the progress store at the end. ShopScenario opens the shop on one category and
 * watches the common labels; step moves the carousel and returns the time from which the next
 * input can be queued. Stored values and input go in before run, and frames are read after it.
 * Ownership is read back from the store with storedArray. The last test plays a whole demo file
 * instead, from the title to the first level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"
#include "progression/Base64.h"
#include "progression/MenuScenario.h"

namespace stin::test {
namespace {

// Labels are watched and looked up by these exact strings, so a check has to use the same constant
// that the constructor watches.
const std::string kName = "Canvas/TextItemSelected:Text.text";
const std::string kData = "Canvas/ItemData:Text.text";
const std::string kPrice = "Canvas/ItemPrice:Text.text";
const std::string kShopLevel = "Canvas/TextLevel:Text.text";
const std::string kCoins = "Canvas/TotalCoins:Text.text";
const std::string kBuy = "Canvas/Buy:GameObject.activeSelf";
const std::string kEquip = "Canvas/Equip:GameObject.activeSelf";
const std::string kDamage = "Canvas/ItemDataSelected:Text.text";

// The values are stored under vyber to choose the category, and they match the numbers in carousel
// names such as 0Bows and 1Axes, so they cannot be reordered.
enum Category { Bows = 0, Axes = 1, Swords = 2, Maces = 3 };

// The shop scene opened on a category, with its labels and controls watched.
struct ShopScenario : MenuScenario {
    ShopScenario(double seconds, Category vyber) : MenuScenario(seconds, k60Fps, "shop") {
        // Has to be in the store before the run, since the shop takes its category from there when
        // it opens.
        store("vyber", intValue(vyber));
        for (const std::string& w : {kName, kData, kPrice, kShopLevel, kCoins, kBuy, kEquip, kDamage}) watch(w);
    }
    // Steps the carousel n items on (back for a negative n) with its buttons, from t, a press each 0.1 s.
    double step(double t, int n) {
        // The time moves on after each press, so the result lies 0.1 s past the last one:
        // step(0.2, 4) presses at 0.2, 0.3, 0.4 and 0.5 and returns 0.6. With n at 0 nothing is
        // pressed and t comes back unchanged.
        for (int i = 0; i < (n < 0 ? -n : n); ++i, t += 0.1) click(t, n < 0 ? "Canvas/Prev" : "Canvas/Next");
        return t;
    }
};

// An ownership array as stored: a tag byte, then 32-bit little-endian elements.
std::vector<int> storedArray(const Json& store, const std::string& key) {
    const std::optional<std::string> bytes = Base64::decode(store[key]["string"].get<std::string>());
    std::vector<int> out;
    // Text that does not decode, an empty array of bytes or a tag other than 1 gives an empty
    // result, so callers check the size or use at() before they trust an index.
    if (!bytes || bytes->empty() || (*bytes)[0] != 1) return out;
    // Elements start right after the tag, so 30 of them take 121 bytes. An incomplete element at
    // the end is dropped.
    for (std::size_t at = 1; at + 4 <= bytes->size(); at += 4) {
        unsigned v = 0;
        // Goes from the highest byte down, so the bytes 1, 0, 0, 0 make 1. The cast to unsigned
        // char keeps a byte of 128 or more from being sign-extended over the bits already
        // gathered.
        for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>((*bytes)[at + static_cast<std::size_t>(b)]);
        out.push_back(static_cast<int>(v));
    }
    return out;
}

TEST(Shop, a_fresh_store_owns_swords_0_and_46_and_equipping_46_writes_the_melee_loadout) {
    ShopScenario s(3.0, Swords);
    // Six steps back from index 0 pass 51, 50, 49, 48 and 47 and end on 46. The names count from
    // 1, so that is Sword 47.
    const double t = s.step(0.2, -6);
    s.click(t + 0.3, "Canvas/Equip");
    const Json r = s.run();
    const Json& first = s.frameAt(0.1);
    EXPECT_EQ("Sword 1", first[kName]);
    EXPECT_EQ("", first[kPrice]) << "sword 0 is owned";
    EXPECT_TRUE(first[kEquip].get<bool>());
    EXPECT_FALSE(first[kBuy].get<bool>());
    // The first press is at 0.2 s and the second at 0.3 s, so 0.25 s sees exactly one step.
    const Json& second = s.frameAt(0.15 + 0.1 * 1);
    EXPECT_EQ("Sword 52", second[kName]) << "back from the first item wraps to the last";
    EXPECT_NE("", second[kPrice]) << "sword 51 is still to be bought";
    const Json& chosen = s.frameAt(t + 0.2);
    EXPECT_EQ("Sword 47", chosen[kName]);
    EXPECT_EQ("", chosen[kPrice]) << "sword 46 is owned";
    EXPECT_EQ("Damage 16", chosen[kDamage]);
    EXPECT_EQ("mec", r["store"]["zbran"]["string"]);
    EXPECT_EQ(46, r["store"]["indexZbrane"]["int"].get<int>());
    EXPECT_EQ(16, r["store"]["dmg"]["int"].get<int>());
    EXPECT_EQ("mainMenu", s.frameAt(3.0)["scene"]) << "equipping returns to the menu";
}

// One xp value with the level label it gives and whether sword 4 can then be bought.
struct LevelCase {
    const char* name;
    float xp;
    const char* shownLevel;
    bool bought;
};

class ShopLevel : public testing::TestWithParam<LevelCase> {};

// Sword 4 asks for level 2; 624 xp is 1.95, which the shop rounds half to even to 2.0, 592 xp 1.85 to 1.8.
TEST_P(ShopLevel, the_level_requirement_compares_the_level_rounded_to_one_decimal) {
    const LevelCase& c = GetParam();
    ShopScenario s(1.5, Swords);
    // 500 gold more than covers the price of 142, so the level alone decides between the two
    // cases.
    s.store("xp", floatValue(c.xp)).store("gold", intValue(500));
    const double t = s.step(0.2, 4);
    s.call(t + 0.2, "*:SelectorManager.Purchase");
    const Json r = s.run();
    EXPECT_EQ(c.shownLevel, s.frameAt(0.1)[kShopLevel]);
    // Sampled before the purchase, when the label states the requirement. The next check comes
    // after the call, when the refusal has taken its place.
    EXPECT_EQ(c.bought ? "" : "Available at level 2", s.frameAt(t + 0.1)[kData]);
    EXPECT_EQ(c.bought ? "" : "Low level", s.frameAt(t + 0.4)[kData]);
    EXPECT_EQ(c.bought ? 500 - 142 : 500, r["store"]["gold"]["int"].get<int>());
    // at() throws on an array that came back too short, so a failed decode fails the test instead
    // of reading past the end.
    EXPECT_EQ(c.bought ? 1 : 0, storedArray(r["store"], "swordsPole").at(4));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopLevel,
                         testing::Values(LevelCase{"Xp624IsLevel2", 624.0f, "LVL 2", true},
                                         LevelCase{"Xp592IsLevel1Point8", 592.0f, "LVL 1.8", false}),
                         [](const testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.name); });

struct GoldCase {
    const char* name;
    int gold;
    float xp;
    const char* refusal;  // empty: bought
};

class ShopGold : public testing::TestWithParam<GoldCase> {};

// Axe 5 (index 4) priced at 300 and asking for level 3: the gold is checked first, so a player short of
// both is told "Low level".
TEST_P(ShopGold, buying_takes_the_price_or_says_why_not_and_stores_nothing) {
    const GoldCase& c = GetParam();
    ShopScenario s(1.5, Axes);
    s.store("gold", intValue(c.gold)).store("xp", floatValue(c.xp));
    // Written before the first step, so the price is already 300 when the axe is reached. The gold
    // cases of 299 and 300 sit on either side of it.
    s.set(0.05, "Carousels/1Axes/Axe 5:ItemsManager.value", 300);
    const double t = s.step(0.2, 4);
    s.call(t + 0.2, "*:SelectorManager.Purchase");
    const Json r = s.run();
    // An empty refusal stands for a purchase, and the expectations below turn on this flag.
    const bool bought = std::string(c.refusal).empty();
    EXPECT_EQ(bought ? c.gold - 300 : c.gold, r["store"]["gold"]["int"].get<int>());
    if (!bought) {
        EXPECT_EQ(c.refusal, s.frameAt(t + 0.4)[kData]);
    }
    const std::vector<int> axes = storedArray(r["store"], "axesPole");
    // Stops the test before the array is indexed, should decoding have given nothing.
    ASSERT_EQ(30u, axes.size());
    EXPECT_EQ(1, axes[0]);
    EXPECT_EQ(bought ? 1 : 0, axes[4]);
    EXPECT_EQ(bought ? std::string("") : std::string("Price 300 gold"), s.frameAt(t + 0.4)[kPrice]);
    // A fresh store owns bows 0 and 5. Buying an axe must leave this array untouched.
    EXPECT_EQ(std::vector<int>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), storedArray(r["store"], "bowsPole"))
        << "the other categories are stored as they were";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopGold,
    testing::Values(GoldCase{"ExactlyThePriceLeavesNothing", 300, 1000.0f, ""},
                    GoldCase{"ShortOfGoldAndLevelSaysLowLevel", 299, 0.0f, "Low level"},
                    GoldCase{"ShortOfGoldOnlySaysNotEnoughCoins", 299, 1000.0f, "Not enough coins"},
                    GoldCase{"ShortOfLevelOnlySaysLowLevel", 300, 0.0f, "Low level"}),
    [](const testing::TestParamInfo<GoldCase>& i) { return std::string(i.param.name); });

TEST(Shop, an_owned_item_is_not_bought_again_and_a_locked_one_is_not_equipped) {
    ShopScenario s(1.5, Maces);
    s.store("gold", intValue(5000));
    // Calls the component directly: an owned item hides the Buy button, as the first test shows
    // for a sword, so a click is no way to reach this refusal.
    s.call(0.2, "*:SelectorManager.Purchase");
    s.click(0.4, "Canvas/Next").call(0.6, "*:SelectorManager.Select");
    const Json r = s.run();
    EXPECT_EQ("Already Owned", s.frameAt(0.3)[kData]);
    EXPECT_EQ("Unlock first", s.frameAt(0.7)[kData]);
    EXPECT_EQ(5000, r["store"]["gold"]["int"].get<int>());
    // Equipping a mace would have stored kladivo here and gone back to the menu.
    EXPECT_EQ("mec", r["store"]["zbran"]["string"]) << "nothing was equipped";
    EXPECT_EQ("shop", s.frameAt(1.5)["scene"]);
}

TEST(Shop, an_item_with_lvl_costs_its_value_times_the_whole_price_factor) {
    ShopScenario s(0.3, Bows);
    s.watch("Carousels/0Bows/Bow 4:ItemsManager.value").watch("Carousels/0Bows/Bow 3:ItemsManager.value");
    s.run();
    // The raise is a factor of 6 and is already in the value shortly after the shop opens.
    EXPECT_EQ(600, s.frameAt(0.1)["Carousels/0Bows/Bow 4:ItemsManager.value"].get<int>()) << "value 100 with lvl set";
    EXPECT_EQ(110, s.frameAt(0.1)["Carousels/0Bows/Bow 3:ItemsManager.value"].get<int>()) << "no lvl, no raise";
}

TEST(Shop, the_arrow_keys_step_through_the_carousel_and_it_comes_to_rest_on_the_choice) {
    ShopScenario s(2.0, Axes);
    s.watch("Carousels/1Axes:Transform.localPosition");
    // The up arrow steps forward just as the right arrow does, so the name goes from Axe 2 to Axe
    // 3 and the left arrow brings it back.
    s.key(0.2, "RightArrow", true).key(0.25, "RightArrow", false).key(0.3, "UpArrow", true).key(0.35, "UpArrow", false);
    s.key(0.4, "LeftArrow", true).key(0.45, "LeftArrow", false);
    s.run();
    EXPECT_EQ("Axe 2", s.frameAt(0.27)[kName]);
    EXPECT_EQ("Axe 3", s.frameAt(0.37)[kName]);
    EXPECT_EQ("Axe 2", s.frameAt(0.5)[kName]);
    const Json& rest = s.frameAt(2.0)["Carousels/1Axes:Transform.localPosition"];
    EXPECT_FLOAT_EQ(-0.8f, rest[0].get<float>()) << "item 1 sits at the middle, 0.8 m along the row";
}

class ShopPointer : public testing::TestWithParam<double> {};

// On the nominal 1280x720 screen the selected axe stands at the middle and the next ones 225 px apart to
// the right. A finger drags the row along and lets it settle on the nearest axe; a tap picks one, and a
// tap on the selected one acts on it: an owned axe changes its look, a locked one says so.
TEST_P(ShopPointer, a_finger_drags_the_row_to_the_nearest_item_and_taps_pick_or_act_on_one) {
    ShopScenario s(3.0, Axes);
    // Replaces the 60 fps that the constructor set, so it has to come before run.
    s.scenario["frame_dt"] = GetParam();
    const std::string row = "Carousels/1Axes:Transform.localPosition", look = "Carousels/1Axes/Axe 1:ItemsManager.materialSelected";
    s.watch(row).watch(look);
    // Sends one pointer event at a fixed height. Without the last argument it is a plain move that
    // leaves out the pressed state; "down" presses and any other text releases.
    auto finger = [&s](double t, float x, const char* down = nullptr) {
        Json e{{"pointer", {x, 330.0f}}};
        if (down) e["down"] = std::string(down) == "down";
        s.at(t, e);
    };
    finger(0.2, 640, "down");
    // Moves 40 px away and back before letting go. This has to count as a drag and not a tap, as
    // the look is expected to read 1 after the single tap that follows.
    finger(0.3, 600);
    finger(0.35, 640, "up");
    finger(0.6, 640, "down");
    finger(0.62, 640, "up");
    finger(0.9, 640, "down");
    finger(1.0, 440);
    // 360 px to the left at 0.002 m a pixel moves the row 0.72 m. Items are 0.8 m apart, so the
    // second axe is the nearest when the finger lifts.
    finger(1.1, 280);
    finger(1.15, 280, "up");
    // 865 is 225 px right of the middle, where the axe after the selected one stands.
    finger(2.0, 865, "down");
    finger(2.02, 865, "up");
    finger(2.5, 640, "down");
    finger(2.52, 640, "up");
    s.run();
    EXPECT_EQ("Axe 1", s.frameAt(0.5)[kName]) << "a short drag settles back on the first axe";
    EXPECT_EQ(1, s.frameAt(0.8)[look].get<int>()) << "a tap on the owned, selected axe shows its next look";
    EXPECT_NEAR(-0.72f, s.frameAt(1.12)[row][0].get<float>(), 0.01f) << "the row follows the finger, 0.002 m a pixel";
    EXPECT_EQ("Axe 2", s.frameAt(1.3)[kName]);
    EXPECT_FLOAT_EQ(-0.8f, s.frameAt(1.9)[row][0].get<float>()) << "and comes to rest on it";
    EXPECT_EQ("Axe 3", s.frameAt(2.2)[kName]) << "a tap on another axe selects it";
    // The capital F differs from the "Unlock first" that Select shows, and the comparison is
    // exact.
    EXPECT_EQ("Unlock First", s.frameAt(2.7)[kData]) << "a tap on the selected axe, still to be bought";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ShopPointer, testing::Values(LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) { return LevelScenario::timingName(i); });

TEST(Shop, back_goes_to_the_category_chooser_and_menu_to_the_main_menu) {
    // Either button leaves the shop, so each one gets a scenario of its own.
    for (const auto& [button, scene] : {std::pair{"Canvas/Back", "predvyber"}, std::pair{"Canvas/Menu", "mainMenu"}}) {
        ShopScenario s(0.6, Swords);
        s.click(0.2, button);
        s.run();
        EXPECT_EQ(scene, s.frameAt(0.6)["scene"]) << button;
    }
}

// The shipped demo: from the title through the menu to the shop, an axe bought with the starting gold
// and equipped, back in the menu level 1 chosen, and the hero starts the level with the axe holstered.
TEST(Shop, the_menu_and_shop_demo_starts_level_1_with_the_axe_it_bought) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/menu_shop.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& store = r.result["store"];
    EXPECT_EQ("sekera", store["zbran"]["string"]);
    EXPECT_EQ(1, store["indexZbrane"]["int"].get<int>());
    EXPECT_EQ(14, store["dmg"]["int"].get<int>());
    // The starting gold is 20, as the main menu test expects, and the axe uses it up.
    EXPECT_EQ(0, store["gold"]["int"].get<int>());
    EXPECT_EQ(1, storedArray(store, "axesPole").at(1));
    EXPECT_EQ(1, store["level"]["int"].get<int>());
    const Json& end = r.result["final"];
    EXPECT_EQ("1_Hradek", r.result["samples"].back()["scene"]);
    // The weapon is checked in the hero's own field and on the objects too: the bought axe is
    // active in its holster and the first sword is not.
    EXPECT_EQ("_Ninja/root/AxesHolster/axe_01", end["#Player:HeroAnim.sword_Holster"]);
    EXPECT_TRUE(end["_Ninja/root/AxesHolster/axe_01:GameObject.activeSelf"].get<bool>());
    EXPECT_FALSE(end["_Ninja/root/spine/spine2/SwordsHolster/sword_00:GameObject.activeSelf"].get<bool>());
}

}  // namespace
}  // namespace stin::test
