#include <gtest/gtest.h>

#include "platform/app/FrameStats.h"

namespace stin {
namespace {

TEST(FrameStats, half_a_second_of_frames_gives_the_rate_and_the_mean_cost_of_each_part) {
    FrameStats stats;
    for (int i = 0; i < 29; ++i) stats.add(1.0 / 60.0, FrameCost{0.001, 0.0025, 0.004});
    EXPECT_TRUE(stats.lines().empty()) << "not half a second yet";
    stats.add(1.0 / 60.0, FrameCost{0.001, 0.0025, 0.004});
    EXPECT_EQ((std::vector<std::string>{"60 fps", "update  1.00 ms", "physics 2.50 ms", "drawing 4.00 ms"}), stats.lines());
    // The next average starts afresh: slower frames, a new figure once they fill half a second.
    for (int i = 0; i < 15; ++i) stats.add(1.0 / 30.0, FrameCost{0.002, 0.0, 0.001});
    EXPECT_EQ((std::vector<std::string>{"30 fps", "update  2.00 ms", "physics 0.00 ms", "drawing 1.00 ms"}), stats.lines());
}

}  // namespace
}  // namespace stin
