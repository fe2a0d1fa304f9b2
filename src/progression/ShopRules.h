#pragma once
// The weapon shop's rules, apart from its carousels: the experience level it compares against, the
// raised prices, why a purchase is refused, and what equipping stores. The category number is
// the stored "vyber": 0 bows, 1 axes, 2 swords, 3 maces.
#include <string>
#include <string_view>

namespace stin {

inline constexpr int kShopCategories = 4;
inline constexpr float kShopLevelCap = 25.0f;

// The ownership key of a category ("bowsPole", "axesPole", "swordsPole", "macesPole"); empty outside 0 to 3.
std::string_view ownershipKey(int vyber);

// xp × 3.125 / 1000 to one decimal, half to even (624 xp: 1.95 → 2.0; 592 xp: 1.85 → 1.8), not capped.
// Worked in tenths of whole numbers, so a half is exactly a half.
float shopLevel(float xp);

// An item with `lvl` set costs `value` × (the factor truncated to an integer).
int raisedPrice(int value, bool lvl, float zdrazeni);

// Why a purchase is refused, in the texts the shop shows; empty when it goes through. Gold is checked
// first, so a player short of both gold and level is told "Low level".
std::string purchaseRefusal(int coins, int price, bool owned, float level, int availableAtLvl);

// Writes the loadout keys of the category for item `index` with `damage`; false, with nothing
// written, outside 0 to 3.
bool equipLoadout(int vyber, int index, int damage);

}  // namespace stin
