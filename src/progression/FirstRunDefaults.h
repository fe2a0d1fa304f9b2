#pragma once
// The first-run defaults the main menu writes each time it starts, before anything reads the store:
// six blocks, each only when its guard key is missing, so an existing store is completed rather
// than overwritten; then "zacatek" = 0.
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

void writeFirstRunDefaults(const OwnedWeapons& weapons = {});

}  // namespace stin
