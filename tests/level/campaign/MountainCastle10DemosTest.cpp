#include <gtest/gtest.h>

#include "../CampaignDemo.h"
#include "WaterWorks.h"

namespace stin::test {
namespace {

// Each cistern: a parapet to vault, a crate store to break through, a channel to balance over and a
// flooded hall whose arch reaches into the water, dived under. The nineteenth goes by the west cistern
// and blows up the ward's caller and its two guards with the powder barrel on its stand at the beam's
// end; the twentieth takes all of the east cistern against the clock, under two archers, past the
// caller, its guards and the keep door's guard. Guards have 170 health here.
TEST(MountainCastle10Demos, each_level_plays_to_its_end_by_vault_beam_and_dive_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level19.json", 19, 3, 170, 3, {4, 5, 6}, false});
    expectPlayedToItsEnd({"demos/level20.json", 20, 2, 170, 0, {4, 5, 6}});
    for (const WaterLane& lane : {WaterLane{"demos/level19.json", 29.8f, "WestCistern"},
                                  WaterLane{"demos/level20.json", 33.8f, "EastCistern"}})
        expectDivedUnderTheGateAndBrokeTheCrates(lane);
    expectInTime("demos/level20.json", "Level20Tasks/KeepCountdown", 60.0f);
}

// The caller in the inner ward sees the hero leave the cistern and calls its two guards; all three come
// to the channel beam's end, and one arrow into the raised powder barrel there kills them together.
TEST(MountainCastle10Demos, the_callers_guards_come_to_the_beams_end_and_one_barrel_kills_all_three) {
    expectTheCallersGroupBlownUp("demos/level19.json", "Level19Tasks", 170.0f, 44.0f);
}

// The archer on the spine wall over each cistern's open end, and the one on the ward wall, shoot a hero
// who stops in their sight.
TEST(MountainCastle10Demos, the_archers_over_the_cisterns_and_the_ward_hurt_a_hero_who_stops_below_them) {
    expectAnArcherHurtsAHeroStandingAt("10_Mountain Castle", 19, {-6, 0, 18});
    expectAnArcherHurtsAHeroStandingAt("10_Mountain Castle", 20, {6, 0, 46});
    expectAnArcherHurtsAHeroStandingAt("10_Mountain Castle", 20, {4, 0, 58});
}

// No way round: a swimmer who does not dive stays south of the arch, a walker who does not vault stays
// behind the parapet, a step off a channel's beam is a fatal fall.
TEST(MountainCastle10Demos, the_arch_parapet_and_channel_stop_a_hero_without_the_move) {
    for (const WithoutTheMove& c : {WithoutTheMove{"WestArch", 19, "ArcherCistern", {-6, -1.5f, 25}, 30.0f, false},
                                    WithoutTheMove{"EastArch", 20, "ArcherCistern", {6, -1.5f, 28}, 34.0f, false},
                                    WithoutTheMove{"WestParapet", 19, "ArcherCistern", {-6, 0, 12}, 14.85f, false},
                                    WithoutTheMove{"EastParapet", 20, "ArcherCistern", {6, 0, 2}, 4.85f, false},
                                    WithoutTheMove{"OffTheWestBeam", 19, "ArcherCistern", {-7.2f, 0, 46}, 60.0f, true},
                                    WithoutTheMove{"OffTheEastBeam", 20, "ArcherCistern", {4.8f, 0, 14}, 60.0f, true}})
        expectStoppedWithoutTheMove("10_Mountain Castle", c);
}

}  // namespace
}  // namespace stin::test
