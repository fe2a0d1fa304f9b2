/*
 * Checks the shop's rules without opening a scene: the level worked out from xp, the refusal text,
 * the raised price and the stored loadout. The purchase cases pass their xp through shopLevel
 * first, so they depend on its rounding. The loadout tests use the progress store through a
 * fixture and fill in the first-run defaults before equipping.
 */
#include "progression/ShopRules.h"

#include "StoreFixture.h"
#include "platform/store/Prefs.h"
#include "progression/FirstRunDefaults.h"

namespace stin {
namespace {

TEST(ShopRules, the_shop_level_rounds_to_one_decimal_half_to_even) {
    EXPECT_FLOAT_EQ(2.0f, shopLevel(624.0f)) << "1.95: 19.5 tenths round to 20";
    EXPECT_FLOAT_EQ(1.8f, shopLevel(592.0f)) << "1.85: 18.5 tenths round to 18";
    EXPECT_FLOAT_EQ(0.0f, shopLevel(0.0f));
    // The level is xp divided by 320: 1000 gives 3.125, which is 31.25 tenths and rounds to 31.
    EXPECT_FLOAT_EQ(3.1f, shopLevel(1000.0f));
    EXPECT_FLOAT_EQ(31.2f, shopLevel(10000.0f)) << "312.5 tenths, not capped here";
}

// One case for purchaseRefusal. An empty refusal means the purchase goes through.
struct Purchase {
    const char* name;
    int coins, price;
    bool owned;
    float xp;
    int availableAtLvl;
    const char* refusal;
};

class ShopPurchase : public testing::TestWithParam<Purchase> {};

TEST_P(ShopPurchase, a_purchase_is_refused_with_the_text_the_shop_shows) {
    const Purchase& c = GetParam();
    EXPECT_EQ(c.refusal, purchaseRefusal(c.coins, c.price, c.owned, shopLevel(c.xp), c.availableAtLvl));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPurchase,
    testing::Values(Purchase{"ExactlyTheGoldBuys", 300, 300, false, 0, 0, ""},
                    Purchase{"ShortOfGoldAndLevelSaysLowLevel", 299, 300, false, 0, 2, "Low level"},
                    Purchase{"ShortOfGoldOnlySaysNotEnoughCoins", 299, 300, false, 624, 2, "Not enough coins"},
                    Purchase{"LevelTwoReachedBy624Xp", 500, 300, false, 624, 2, ""},
                    Purchase{"LevelTwoNotReachedBy592Xp", 500, 300, false, 592, 2, "Low level"},
                    Purchase{"AnOwnedItemIsNotBoughtAgain", 500, 300, true, 0, 0, "Already Owned"}),
    [](const testing::TestParamInfo<Purchase>& i) { return std::string(i.param.name); });

TEST(ShopRules, an_item_with_lvl_costs_its_value_times_the_whole_factor) {
    // The factor loses its fraction before it multiplies: 6.5 counts as 6, which gives 600 and not
    // 650.
    EXPECT_EQ(600, raisedPrice(100, true, 6.5f));
    EXPECT_EQ(100, raisedPrice(100, false, 6.5f));
}

class ShopStore : public test::WithStore {};

TEST_F(ShopStore, equipping_sword_46_writes_the_melee_loadout_and_a_bow_its_own_keys) {
    completeFirstRunDefaults();
    ASSERT_TRUE(equipLoadout(2, 46, 35));
    // The defaults already hold mec, so the index and damage below are what show this write.
    EXPECT_EQ("mec", Prefs::getString("zbran"));
    EXPECT_EQ(46, Prefs::getInt("indexZbrane"));
    EXPECT_EQ(35, Prefs::getInt("dmg"));
    ASSERT_TRUE(equipLoadout(1, 3, 22));
    EXPECT_EQ("sekera", Prefs::getString("zbran"));
    ASSERT_TRUE(equipLoadout(3, 1, 18));
    EXPECT_EQ("kladivo", Prefs::getString("zbran"));
    // Equipped last, so that the 18 stored by the call before it is there to be left alone.
    ASSERT_TRUE(equipLoadout(0, 5, 4));
    EXPECT_EQ(5, Prefs::getInt("luk"));
    EXPECT_EQ(4, Prefs::getInt("dmgLuk"));
    EXPECT_EQ(18, Prefs::getInt("dmg")) << "a bow leaves the melee damage alone";
}

TEST_F(ShopStore, a_category_outside_the_four_writes_nothing) {
    completeFirstRunDefaults();
    // 4 and -1 lie just outside the range 0 to 3, and 99 differs from the default damage, so a
    // stray write would show.
    EXPECT_FALSE(equipLoadout(4, 1, 99));
    EXPECT_FALSE(equipLoadout(-1, 1, 99));
    EXPECT_EQ("mec", Prefs::getString("zbran"));
    EXPECT_EQ(10, Prefs::getInt("dmg"));
}

}  // namespace
}  // namespace stin
