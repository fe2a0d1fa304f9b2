#include <gtest/gtest.h>

#include "../CampaignDemo.h"

namespace stin::test {
namespace {

bool isNull(const Json& s, const char* path) { return !s.contains(path) || s[path].is_null(); }

// In the canal quarter guards have 260 health. The twenty-ninth level swims the canal, climbs the quay's
// edge, shoots the red barrel between the two quay guards from beyond their sight, balances over the
// ravine, breaks through the crates and fights the terrace guard before the pavilion. The thirtieth goes
// round to the east canal, dives under the water gate, climbs out, fights the east quay guard and runs
// the east beam to the pavilion against the clock.
TEST(Cina15Demos, each_level_of_15_cina_plays_to_its_end_and_stores_its_stars_and_time) {
    const ScenarioResult quay = expectPlayedToItsEnd({"demos/level29.json", 29, 3, 260, 3, {5, 4, 6}});
    const ScenarioResult gate = expectPlayedToItsEnd({"demos/level30.json", 30, 2, 260, 1, {5, 4, 6}});
    ASSERT_EQ(0, quay.exitCode);
    ASSERT_EQ(0, gate.exitCode);

    // The blast, not the sword, fells both quay guards: alive up to the sample before it, dead with it.
    constexpr const char* kWest = "Level29Tasks/GuardQuayWest:AIBehaviors.currentStateName";
    constexpr const char* kEast = "Level29Tasks/GuardQuayEast:AIBehaviors.currentStateName";
    bool blasted = false, aliveBefore = true;
    for (const Json& s : quay.result["samples"]) {
        if (isNull(s, "Explosion:Transform.position")) {
            if (!isNull(s, kWest)) aliveBefore &= s[kWest] != "Dead" && s[kEast] != "Dead";
            continue;
        }
        blasted = true;
        EXPECT_EQ("Dead", s[kWest]) << s["time"];
        EXPECT_EQ("Dead", s[kEast]) << s["time"];
        break;
    }
    EXPECT_TRUE(blasted) << "the arrow set the barrel off";
    EXPECT_TRUE(aliveBefore);
    EXPECT_TRUE(isNull(quay.result["final"], "Level29Tasks/Barricade/Crate1:Transform.position"))
        << "the crates across the terrace broke";

    // Under the gate, whose shutter reaches 0.6 below the surface, only a hero diving with the view
    // turned steeply down gets through; it climbs out with time to spare on the countdown.
    bool underTheGate = false, diving = false;
    for (const Json& s : gate.result["samples"]) {
        const float y = s["#Player:Transform.position"][1].get<float>();
        const float z = s["#Player:Transform.position"][2].get<float>();
        if (z > 17.6f && z < 18.4f) {
            underTheGate = true;
            EXPECT_LT(y, -3.0f) << "the head clears the shutter's bottom at -1.2";
            diving |= s["#Player:HeroSwim.diveAngle"].get<float>() > 140.0f;
        }
    }
    EXPECT_TRUE(underTheGate);
    EXPECT_TRUE(diving);
    EXPECT_GT(gate.result["final"]["Level30Tasks/PavilionCountdown:TimerPipe.m_TimeLeft"].get<float>(), 30.0f);
}

}  // namespace
}  // namespace stin::test
