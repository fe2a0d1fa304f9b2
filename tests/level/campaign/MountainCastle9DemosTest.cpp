#include <gtest/gtest.h>

#include "../CampaignDemo.h"
#include "WaterWorks.h"

namespace stin::test {
namespace {

// Each race: a parapet to vault, a crate store to break through, a spillway to balance over and a pool
// whose sluice gate reaches into the water, dived under. The seventeenth goes by the west race and blows
// up the ward's caller and its two guards with the powder barrel at the beam's end; the eighteenth takes
// the east race against the clock and runs past the ward's three. Guards have 160 health here.
TEST(MountainCastle9Demos, each_level_plays_to_its_end_by_vault_beam_and_dive_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level17.json", 17, 3, 160, 3, {4, 5, 6}, false});
    expectPlayedToItsEnd({"demos/level18.json", 18, 2, 160, 0, {4, 5, 6}});
    for (const WaterLane& lane : {WaterLane{"demos/level17.json", 26.8f, "WestRace"},
                                  WaterLane{"demos/level18.json", 36.8f, "EastRace"}})
        expectDivedUnderTheGateAndBrokeTheCrates(lane);
    expectInTime("demos/level18.json", "Level18Tasks/WardCountdown", 75.0f);
}

// The caller on the ward sees the hero at the spillway and calls its two guards; all three come to the
// beam's end, which they cannot cross, and one arrow into the powder barrel there kills them together.
TEST(MountainCastle9Demos, the_callers_guards_come_to_the_beams_end_and_one_barrel_kills_all_three) {
    expectTheCallersGroupBlownUp("demos/level17.json", "Level17Tasks", 160.0f, 46.0f);
}

// The archers on the aqueduct above each pool's near end shoot a hero who stops at the pool's edge.
TEST(MountainCastle9Demos, the_archer_above_each_pool_hurts_a_hero_who_stops_below_it) {
    expectAnArcherHurtsAHeroStandingAt("9_Mountain Castle", 17, {-6, 0, 19});
    expectAnArcherHurtsAHeroStandingAt("9_Mountain Castle", 18, {6, 0, 29});
}

// No way round: a swimmer who does not dive stays south of the sluice, a walker who does not vault stays
// behind the parapet, a step off the spillway's beam is a fatal fall.
TEST(MountainCastle9Demos, the_sluice_parapet_and_spillway_stop_a_hero_without_the_move) {
    for (const WithoutTheMove& c : {WithoutTheMove{"WestSluice", 17, "ArcherSluice", {-6, -1.5f, 23}, 27.0f, false},
                                    WithoutTheMove{"EastSluice", 18, "ArcherSluice", {6, -1.5f, 33}, 37.0f, false},
                                    WithoutTheMove{"WestParapet", 17, "ArcherSluice", {-6, 0, 5}, 7.85f, false},
                                    WithoutTheMove{"EastParapet", 18, "ArcherSluice", {6, 0, 22}, 24.85f, false},
                                    WithoutTheMove{"OffTheWestBeam", 17, "ArcherSluice", {-7.2f, 0, 48}, 60.0f, true},
                                    WithoutTheMove{"OffTheEastBeam", 18, "ArcherSluice", {4.8f, 0, 14}, 60.0f, true}})
        expectStoppedWithoutTheMove("9_Mountain Castle", c);
}

}  // namespace
}  // namespace stin::test
