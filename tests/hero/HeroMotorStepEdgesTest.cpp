// Keys that go down or are released in frames without a physics step: the motor's fixed step still sees
// each edge, at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "HeroScenario.h"

namespace stin::test {
namespace {

constexpr float kStopped = 1e-4f;  // what the contact solver leaves of a velocity set to 0

// The steps (0.02 s) fall on frame ends again every 6 frames at 60 fps and every 72 at 144 fps.
struct Rate {
    const char* name;
    double dt;
    int cycle;
};
void PrintTo(const Rate& r, std::ostream* os) { *os << r.name; }

class StepEdges : public testing::TestWithParam<Rate> {
protected:
    double dt() const { return GetParam().dt; }
    // The end of frame n: an event at that time is felt in frame n.
    double frameEnd(long n) const { return static_cast<double>(n) * dt(); }
    long frameAt(double t) const { return std::lround(t / dt()); }
};

INSTANTIATE_TEST_SUITE_P(HeroMotor, StepEdges, testing::Values(Rate{"At60Fps", 1.0 / 60.0, 6}, Rate{"At144Fps", 1.0 / 144.0, 72}),
                         [](const testing::TestParamInfo<Rate>& i) { return std::string(i.param.name); });

float peakHeight(const HeroScenario& s) {
    float peak = -1.0f;
    for (const Json& sample : s.samples) peak = std::max(peak, sample[HeroScenario::kPosition][1].get<float>());
    return peak;
}

TEST_P(StepEdges, releasing_w_in_any_frame_of_a_step_cycle_slides_for_0_7_seconds) {
    for (int i = 0; i < GetParam().cycle; ++i) {
        const double release = frameEnd(frameAt(2.0) + i);
        SCOPED_TRACE("W released in the frame ending at " + std::to_string(release));
        HeroScenario s(release + 0.9, dt());
        s.hold("W", 1.0, release).run();
        // The push goes on while the axis ramps down (a third of a second), then drag slows the slide
        // until the stop cool-down ends.
        EXPECT_GT(s.horizontalSpeed(release + 0.64), 0.05f) << "still sliding";
        EXPECT_LT(s.horizontalSpeed(release + 0.8), kStopped) << "stopped once the cool-down is over";
    }
}

// A tap of Space is one press for the next step: one jump impulse, as when Space is held over exactly
// one step (a longer hold adds an impulse in every grounded step).
TEST_P(StepEdges, a_space_tap_inside_one_frame_jumps_as_high_as_space_held_over_one_step) {
    HeroScenario held(3.0, HeroScenario::kStep);
    held.hold("Space", 2.0, 2.0 + HeroScenario::kStep).run();
    const float oneStep = peakHeight(held);
    ASSERT_GT(oneStep, 0.02f);
    for (int i = 0; i < GetParam().cycle; ++i) {
        const double start = frameEnd(frameAt(2.0) + i);
        SCOPED_TRACE("tapped inside the frame after " + std::to_string(start));
        HeroScenario s(start + 1.0, dt());
        s.hold("Space", start + dt() * 0.25, start + dt() * 0.75).run();
        EXPECT_NEAR(oneStep, peakHeight(s), oneStep * 0.02f);
    }
}

}  // namespace
}  // namespace stin::test
