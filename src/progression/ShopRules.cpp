/*
 * Keeps no state of its own. The category number indexes two parallel tables, price, level and
 * refusal are worked out from their arguments alone, and only equipLoadout writes to the stored
 * preferences.
 */
#include "progression/ShopRules.h"

#include <array>
#include <cmath>

#include "platform/store/Prefs.h"

namespace stin {

namespace {

constexpr std::array<std::string_view, kShopCategories> kOwnershipKeys = {"bowsPole", "axesPole", "swordsPole", "macesPole"};
// The melee weapon each category equips; the bows (0) have their own keys.
constexpr std::array<std::string_view, kShopCategories> kWeaponNames = {"", "sekera", "mec", "kladivo"};

}  // namespace

std::string_view ownershipKey(int vyber) {
    return vyber >= 0 && vyber < kShopCategories ? kOwnershipKeys[static_cast<std::size_t>(vyber)] : std::string_view{};
}

float shopLevel(float xp) {
    // xp × 3.125 / 100 is the level in tenths; the default rounding mode rounds halves to even.
    const double tenths = std::nearbyint(static_cast<double>(xp) * 3.125 / 100.0);
    // Rounding happens before this division, so 100 xp gives 3.125 tenths, then 3, then 0.3.
    return static_cast<float>(tenths / 10.0);
}

// The cast cuts the factor before the multiplication: 100 at a factor of 1.5 stays 100, at 2.9 it
// becomes 200.
int raisedPrice(int value, bool lvl, float zdrazeni) { return lvl ? value * static_cast<int>(zdrazeni) : value; }

std::string purchaseRefusal(int coins, int price, bool owned, float level, int availableAtLvl) {
    const bool lowLevel = level < static_cast<float>(availableAtLvl);
    // Ownership is tested after the gold, so an owned item the player can't afford is refused for
    // gold or level, not as owned.
    if (coins < price) return lowLevel ? "Low level" : "Not enough coins";
    if (owned) return "Already Owned";
    if (lowLevel) return "Low level";
    return {};
}

bool equipLoadout(int vyber, int index, int damage) {
    if (vyber < 0 || vyber >= kShopCategories) return false;
    // Bows leave the melee keys untouched, so a bow and a melee weapon stay equipped side by side.
    if (vyber == 0) {
        Prefs::setInt("luk", index);
        Prefs::setInt("dmgLuk", damage);
        return true;
    }
    // The three melee categories share these keys; the name tells which category the index belongs
    // to, so they must change together.
    Prefs::setString("zbran", std::string(kWeaponNames[static_cast<std::size_t>(vyber)]));
    Prefs::setInt("indexZbrane", index);
    Prefs::setInt("dmg", damage);
    return true;
}

}  // namespace stin
