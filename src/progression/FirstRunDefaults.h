#pragma once
// The first-run defaults: six blocks, each only when its guard key is missing, so an existing store is
// completed rather than overwritten. The game completes the store so when it starts, before its first
// scene loads, so that a level started directly plays as it would after the menu; the main menu does
// it again each time it starts, with its own owned-weapon arrays, and then writes "zacatek" = 0.
#include <initializer_list>
#include <vector>

namespace stin {

// Ownership flags per shop item (1 owned), written on the first run; the main menu may configure
// them. Their lengths are the item counts of the shop's categories.
struct OwnedWeapons {
    std::vector<int> bowsPole = owned(17, {0, 5});
    std::vector<int> swordsPole = owned(52, {0, 46});
    std::vector<int> macesPole = owned(40, {0});
    std::vector<int> axesPole = owned(30, {0});

    static std::vector<int> owned(int count, std::initializer_list<int> indices);
};

// The six guarded blocks.
void completeFirstRunDefaults(const OwnedWeapons& weapons = {});
// What the main menu's start writes: the six blocks, then "zacatek" = 0.
void writeFirstRunDefaults(const OwnedWeapons& weapons = {});

}  // namespace stin
