/*
 * Fills the progress store with starting values block by block. The guard key of each block is one
 * that the block itself writes, so a second pass finds it and leaves the block alone. The
 * game-start hook passes the default weapon arrays and the menu passes its own, so whichever runs
 * first on an empty store decides the arrays.
 */
#include "progression/FirstRunDefaults.h"

#include "platform/app/GameStart.h"
#include "platform/store/Prefs.h"
#include "progression/LevelResults.h"
#include "progression/PlayerPrefsX.h"

namespace stin {

namespace {

void writeLevels(int first, int last) {
    for (int n = first; n <= last; ++n) {
        Prefs::setInt(levelStarsKey(n), 0);
        // Not 0, because mergeLevelResult stores a time only when the stored one is at least as
        // large; this way the first real run wins.
        Prefs::setInt(levelTimeKey(n), kNeverCompleted);
    }
}

void completeAtGameStart() { completeFirstRunDefaults(); }

}  // namespace

// Starts from `count` zeros: owned(17, {0, 5}) gives 17 flags with 0 and 5 set. Each index must
// lie below `count`, as the write is unchecked.
std::vector<int> OwnedWeapons::owned(int count, std::initializer_list<int> indices) {
    std::vector<int> flags(static_cast<std::size_t>(count), 0);
    for (int i : indices) flags[static_cast<std::size_t>(i)] = 1;
    return flags;
}

void completeFirstRunDefaults(const OwnedWeapons& weapons) {
    if (!Prefs::hasKey("ad")) {
        Prefs::setInt("ad", 0);
        writeLevels(1, 24);
        Prefs::setInt("level", 1);
        Prefs::setInt("showToast", 0);
        Prefs::setInt("remindValue", 0);
    }
    // Levels 25 to 40 came with an update: stores from before it gain them here.
    if (!Prefs::hasKey("25")) writeLevels(25, kLevelCount);
    if (!Prefs::hasKey("Music")) {
        Prefs::setFloat("Music", 1.0f);
        Prefs::setFloat("Sound", 1.0f);
    }
    if (!Prefs::hasKey("HorizontalFreeLook")) {
        Prefs::setFloat("VerticalFreeLook", 1.5f);
        Prefs::setFloat("HorizontalFreeLook", 1.5f);
    }
    if (!Prefs::hasKey("gold")) {
        PlayerPrefsX::SetIntArray("bowsPole", weapons.bowsPole);
        PlayerPrefsX::SetIntArray("swordsPole", weapons.swordsPole);
        PlayerPrefsX::SetIntArray("macesPole", weapons.macesPole);
        PlayerPrefsX::SetIntArray("axesPole", weapons.axesPole);
        Prefs::setFloat("xp", 0.0f);
        Prefs::setInt("gold", 20);
        Prefs::setInt("luk", 0);
        Prefs::setString("zbran", "mec");
        Prefs::setInt("indexZbrane", 0);
    }
    if (!Prefs::hasKey("diff")) {
        Prefs::setInt("diff", 1);
        Prefs::setInt("dmg", 10);
        Prefs::setInt("dmgLuk", 0);
        Prefs::setInt("levelUP", 0);
    }
}

void writeFirstRunDefaults(const OwnedWeapons& weapons) {
    completeFirstRunDefaults(weapons);
    // Outside the guards, so every call replaces the stored value.
    Prefs::setInt("zacatek", 0);
}

STIN_ON_GAME_START(completeAtGameStart)

}  // namespace stin
