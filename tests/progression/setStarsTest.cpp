/*
 * Plays the menu from scripted clicks and checks what the level buttons show for given stored
 * values. watchingEveryButton() builds the common scenario: it opens the level select, turns the
 * page and watches the parts of forty buttons. A test adds its stored values to that scenario,
 * calls run() and then reads the watched paths from the frame at kBothPagesShown. Paths have to be
 * watched and values stored before run(). The last test builds a scenario of its own because it
 * looks at the effect of a click, not at the buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/MenuScenario.h"

namespace stin::test {
namespace {

std::string timePath(int n) { return MenuScenario::levelButton(n) + "/Time:Text.text"; }
std::string lockPath(int n) { return MenuScenario::levelButton(n) + "/Lock"; }
std::string badgePath(int n) { return MenuScenario::levelButton(n) + "/Badge"; }
std::string starPath(int n, int i) { return MenuScenario::levelButton(n) + "/Star" + std::to_string(i); }

// Both the length of the scenario and the moment its frames are read. It has to stay later than
// the last click in watchingEveryButton(), which is at 0.15.
constexpr double kBothPagesShown = 0.3;

// Every button's time, lock, badge and stars, once the level select has shown both its pages (a
// button sets itself up when it is first shown).
MenuScenario watchingEveryButton() {
    MenuScenario s(kBothPagesShown);
    s.store("Tutorialokno", intValue(1));
    s.click(0.05, "Canvas/MainPage/Play").click(0.15, "Canvas/LevelSelect/NextPage");
    for (int n = 1; n <= 40; ++n) {
        s.watch(timePath(n)).watchShown(lockPath(n)).watchShown(badgePath(n));
        for (int i = 0; i < 3; ++i) s.watchShown(starPath(n, i));
    }
    return s;
}

// Counts the lit stars without regard to which ones they are: stars 0 and 2 lit give 2, just as
// stars 0 and 1 do.
int starsShown(const MenuScenario& s, int n) {
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += s.shown(kBothPagesShown, starPath(n, i)) ? 1 : 0;
    return lit;
}

TEST(setStars, a_fresh_store_opens_level_1_only_with_no_times_and_no_stars) {
    MenuScenario s = watchingEveryButton();
    s.run();
    EXPECT_FALSE(s.shown(kBothPagesShown, lockPath(1)));
    EXPECT_TRUE(s.shown(kBothPagesShown, badgePath(1)));
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // Level 1 is open and was checked before the loop, so the lock and badge checks start at 2
        // while the time and star checks cover all forty.
        if (n >= 2) {
            EXPECT_TRUE(s.shown(kBothPagesShown, lockPath(n)));
            EXPECT_FALSE(s.shown(kBothPagesShown, badgePath(n)));
        }
        EXPECT_EQ("0:00", s.frameAt(kBothPagesShown)[timePath(n)]);
        EXPECT_EQ(0, starsShown(s, n));
    }
}

// In the store, "cas" plus the level number holds the time in seconds and the bare number holds
// the stars. The test also reads the button of level + 1, so level can be at most 39 here.
struct StoredResult {
    const char* name;
    std::vector<std::pair<const char*, int>> store;
    int level;
    const char* time;
    int stars;
    bool nextOpen;
};

class setStarsResults : public testing::TestWithParam<StoredResult> {};

TEST_P(setStarsResults, the_button_shows_the_stored_time_and_stars_and_the_next_lock_follows_the_time) {
    const StoredResult& c = GetParam();
    MenuScenario s = watchingEveryButton();
    for (const auto& [key, value] : c.store) s.store(key, intValue(value));
    s.run();
    EXPECT_EQ(c.time, s.frameAt(kBothPagesShown)[timePath(c.level)]);
    EXPECT_EQ(c.stars, starsShown(s, c.level));
    // Lock and badge are opposites: an open button shows its badge and no lock, a closed one its
    // lock and no badge.
    EXPECT_EQ(!c.nextOpen, s.shown(kBothPagesShown, lockPath(c.level + 1)));
    EXPECT_EQ(c.nextOpen, s.shown(kBothPagesShown, badgePath(c.level + 1)));
}

// 125 s is 2 * 60 + 5, hence "2:05"; 3600 s stays "60:00" because there is no hour part. A stored
// 999999 counts as no time: it shows "0:00" and keeps level 10 locked although level 9 has a star.
INSTANTIATE_TEST_SUITE_P(
    Cases, setStarsResults,
    testing::Values(StoredResult{"TwoMinutesFiveAndTwoStars", {{"cas3", 125}, {"3", 2}}, 3, "2:05", 2, true},
                    StoredResult{"AnHourShowsTheMinutesInFull", {{"cas5", 3600}}, 5, "60:00", 0, true},
                    StoredResult{"TenSeconds", {{"cas6", 10}, {"6", 3}}, 6, "0:10", 3, true},
                    StoredResult{"NineSeconds", {{"cas7", 9}}, 7, "0:09", 0, true},
                    StoredResult{"CompletedWithNoStarsStillOpensTheNext", {{"cas8", 75}, {"8", 0}}, 8, "1:15", 0, true},
                    StoredResult{"StarsWithoutATimeOpenNothing", {{"cas9", 999999}, {"9", 1}}, 9, "0:00", 1, false},
                    StoredResult{"TheLastLevelOfThePage", {{"cas20", 605}}, 20, "10:05", 0, true}),
    [](const testing::TestParamInfo<StoredResult>& i) { return std::string(i.param.name); });

TEST(setStars, a_locked_level_button_cannot_be_pressed) {
    MenuScenario s(1.5);
    s.store("Tutorialokno", intValue(1));
    s.click(0.2, "Canvas/MainPage/Play").click(0.4, MenuScenario::levelButton(2));
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    // An assertion and not an expectation, since the next line indexes the first log entry.
    ASSERT_EQ(1u, r.result["log"].size()) << r.result["log"].dump();
    EXPECT_NE(std::string::npos, r.result["log"][0]["text"].get<std::string>().find("Level2"));
    // The stored level is 1, not the 2 of the clicked button, and the menu is still the scene more
    // than a second after the click.
    EXPECT_EQ(1, r.result["store"]["level"]["int"].get<int>());
    EXPECT_EQ("mainMenu", s.frameAt(1.5)["scene"]);
}

}  // namespace
}  // namespace stin::test
