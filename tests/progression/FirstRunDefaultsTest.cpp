/*
 * Checks which keys writeFirstRunDefaults() puts into the store and when it leaves existing ones
 * alone. The defaults come in six blocks, each with a guard key whose absence makes the whole
 * block be written, while zacatek is reset on every call. The tests compare the complete store
 * contents, so an extra or a missing key fails as well as a wrong value. The four weapon arrays
 * are stored encoded and are decoded for comparison in the first test.
 */
#include "progression/FirstRunDefaults.h"

#include "StoreFixture.h"
#include "platform/store/Prefs.h"
#include "progression/PlayerPrefsX.h"

namespace stin {
namespace {

const char* const kArrays[] = {"bowsPole", "swordsPole", "macesPole", "axesPole"};

// For example flags(17, {0, 5}) is 17 numbers with a 1 at positions 0 and 5. The positions must be
// below count, since they are not checked.
std::vector<int> flags(int count, std::initializer_list<int> owned) {
    std::vector<int> out(static_cast<std::size_t>(count), 0);
    for (int i : owned) out[static_cast<std::size_t>(i)] = 1;
    return out;
}

// Every key the defaults write but the four arrays, which are compared decoded.
StoreEntries expectedScalars() {
    StoreEntries e;
    for (int n = 1; n <= 40; ++n) {
        e[std::to_string(n)] = 0;
        // A time larger than any real run, so that the first finished run counts as the best.
        e["cas" + std::to_string(n)] = 999999;
    }
    for (const char* key : {"ad", "showToast", "remindValue", "luk", "indexZbrane", "dmgLuk", "levelUP", "zacatek"}) e[key] = 0;
    e["level"] = 1;
    e["gold"] = 20;
    e["diff"] = 1;
    e["dmg"] = 10;
    // Entries carry their type, so these must be floats here, while gold or level must be
    // integers.
    e["Music"] = 1.0f;
    e["Sound"] = 1.0f;
    e["VerticalFreeLook"] = 1.5f;
    e["HorizontalFreeLook"] = 1.5f;
    e["xp"] = 0.0f;
    e["zbran"] = std::string("mec");
    return e;
}

class FirstRunDefaultsTest : public test::WithStore {
protected:
    StoreEntries scalars() const {
        StoreEntries out = store.entries();
        for (const char* key : kArrays) out.erase(key);
        return out;
    }
};

TEST_F(FirstRunDefaultsTest, an_empty_store_gets_exactly_the_six_blocks_and_zacatek) {
    writeFirstRunDefaults();
    EXPECT_EQ(scalars(), expectedScalars());
    EXPECT_EQ(PlayerPrefsX::GetIntArray("bowsPole"), flags(17, {0, 5}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("swordsPole"), flags(52, {0, 46}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("macesPole"), flags(40, {0}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("axesPole"), flags(30, {0}));
    // 17 integers of 4 bytes and one tag byte are 69 bytes, and Base64 turns each 3 bytes into 4
    // characters: 23 times 4 is 92.
    EXPECT_EQ(Prefs::getString("bowsPole").size(), 92u);
}

TEST_F(FirstRunDefaultsTest, a_store_from_before_level_25_gains_only_the_new_levels) {
    writeFirstRunDefaults();
    // Progress that differs from the defaults, so that rewriting any of these levels would show.
    for (int n = 1; n <= 24; ++n) {
        Prefs::setInt(std::to_string(n), 3);
        Prefs::setInt("cas" + std::to_string(n), 50 + n);
    }
    for (int n = 25; n <= 40; ++n) {
        Prefs::deleteKey(std::to_string(n));
        Prefs::deleteKey("cas" + std::to_string(n));
    }
    Prefs::setInt("gold", 345);
    Prefs::setInt("zacatek", 2);
    // Snapshot of the old store after the changes, so gold at 345 and the 24 played levels are
    // expected to stay.
    StoreEntries expected = store.entries();
    for (int n = 25; n <= 40; ++n) {
        expected[std::to_string(n)] = 0;
        expected["cas" + std::to_string(n)] = 999999;
    }
    // The 2 set above does not survive, because zacatek is written without a guard.
    expected["zacatek"] = 0;
    writeFirstRunDefaults();
    EXPECT_EQ(store.entries(), expected);
}

// Each block is written when its guard key alone is missing, over whatever its keys held.
TEST_F(FirstRunDefaultsTest, each_block_is_rewritten_when_its_guard_key_is_missing) {
    struct Case {
        const char* guard;
        const char* otherKeyOfTheBlock;
    } cases[] = {
        {"ad", "level"}, {"25", "cas40"}, {"Music", "Sound"}, {"HorizontalFreeLook", "VerticalFreeLook"},
        {"gold", "zbran"}, {"diff", "dmg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guard);
        store.deleteAll();
        writeFirstRunDefaults();
        const StoreEntries fresh = store.entries();
        Prefs::deleteKey(c.guard);
        // A wrong value in the same block, of a different type for some keys. It must be replaced
        // by the default, although the key is present.
        Prefs::setInt(c.otherKeyOfTheBlock, 777);
        Prefs::setInt("1", 2);  // a key of no block under test here keeps its value
        writeFirstRunDefaults();
        StoreEntries expected = fresh;
        // Key "1" belongs to the block guarded by "ad", so in that case it goes back to 0 as in
        // the fresh store.
        if (std::string(c.guard) != "ad") expected["1"] = 2;
        EXPECT_EQ(store.entries(), expected);
    }
}

TEST_F(FirstRunDefaultsTest, the_menu_configures_the_owned_weapons) {
    // The arrays left out of the change keep their default contents, as swordsPole shows below.
    // Given arrays are written at their own length and not padded to 17 or 30.
    OwnedWeapons weapons;
    weapons.bowsPole = {1, 1, 1};
    weapons.axesPole = {0, 1};
    writeFirstRunDefaults(weapons);
    EXPECT_EQ(PlayerPrefsX::GetIntArray("bowsPole"), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("axesPole"), (std::vector<int>{0, 1}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("swordsPole"), flags(52, {0, 46}));
}

TEST_F(FirstRunDefaultsTest, after_deleting_every_key_the_defaults_make_a_fresh_store) {
    writeFirstRunDefaults();
    const StoreEntries fresh = store.entries();
    Prefs::setInt("gold", 500);
    Prefs::setInt("level", 9);
    // This key and Reklamy belong to no block, so the defaults would not remove them. They have to
    // go with deleteAll().
    Prefs::setInt("Tutorialokno", 1);
    Prefs::setFloat("Reklamy", 1.0f);
    PlayerPrefsX::SetIntArray("bowsPole", std::vector<int>(17, 1));
    Prefs::deleteAll();
    EXPECT_TRUE(store.entries().empty());
    writeFirstRunDefaults();
    EXPECT_EQ(store.entries(), fresh);
}

}  // namespace
}  // namespace stin
