/*
 * Checks how mergeLevelResult() combines a finished run with the stored best, stars and time each
 * on their own. The fixture writes the first-run defaults, so every level starts at 0 stars and
 * 999999 seconds.
 */
#include "progression/LevelResults.h"

#include "StoreFixture.h"
#include "platform/store/Prefs.h"
#include "progression/FirstRunDefaults.h"

namespace stin {
namespace {

class LevelResultsTest : public test::WithStore {
protected:
    LevelResultsTest() { writeFirstRunDefaults(); }
    std::pair<int, int> result(int level) { return {Prefs::getInt(std::to_string(level)), Prefs::getInt("cas" + std::to_string(level))}; }
};

TEST_F(LevelResultsTest, stars_never_decrease_and_the_best_time_never_increases) {
    struct Run {
        int stars;
        float seconds;
        std::pair<int, int> after;
    } runs[] = {
        {2, 75.0f, {2, 75}},
        {2, 80.0f, {2, 75}},
        {3, 75.0f, {3, 75}},
        {1, 60.9f, {3, 60}},  // the clock's seconds are truncated
    };
    for (const Run& r : runs) {
        EXPECT_TRUE(mergeLevelResult(7, r.stars, r.seconds));
        EXPECT_EQ(result(7), r.after);
    }
    // The neighbouring level must still hold its defaults.
    EXPECT_EQ(result(8), std::make_pair(0, 999999));
}

TEST_F(LevelResultsTest, fewer_stars_in_a_better_time_keep_the_stars_and_take_the_time) {
    Prefs::setInt("12", 3);
    Prefs::setInt("cas12", 95);
    mergeLevelResult(12, 2, 80.0f);
    EXPECT_EQ(result(12), std::make_pair(3, 80));
}

TEST_F(LevelResultsTest, a_level_outside_the_campaign_stores_nothing) {
    const StoreEntries before = store.entries();
    // Levels run from 1 to 40, so 0 and 41 are the nearest values outside.
    for (int level : {0, 41, -1}) EXPECT_FALSE(mergeLevelResult(level, 3, 10.0f));
    EXPECT_EQ(store.entries(), before);
}

}  // namespace
}  // namespace stin
