#include <cmath>
#include <vector>

#include "NavFixture.h"

namespace stin::test {
namespace {

class Crowd : public NavTest, public ::testing::WithParamInterface<double> {};

// Twenty agents sent to one point from all round it: they spread round it instead of piling onto one
// spot, and none stands inside another.
TEST_P(Crowd, a_pack_sent_to_one_point_spreads_round_it_without_overlapping) {
    const double fps = GetParam();
    floor({0, 0, 0}, 40, 40);
    build();
    std::vector<NavMeshAgent*> pack;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 0.314159f;
        NavMeshAgent* agent = this->agent({10.0f * std::cos(a), 0, 10.0f * std::sin(a)});
        agent->speed = 3.0f;
        agent->stoppingDistance = 1.2f;
        pack.push_back(agent);
    }
    for (NavMeshAgent* agent : pack) ASSERT_TRUE(agent->setDestination({0, 0, 0}));
    run(12, fps);
    float closest = 1e9f;
    for (std::size_t i = 0; i < pack.size(); ++i)
        for (std::size_t j = i + 1; j < pack.size(); ++j)
            closest = std::min(closest, flatDistance(pack[i]->transform().position(), pack[j]->transform().position()));
    // Two radii apart, less a little for the last frame's pushes.
    EXPECT_GT(closest, 0.7f);
    float farthest = 0.0f;
    for (NavMeshAgent* agent : pack) farthest = std::max(farthest, flatDistance(agent->transform().position(), {}));
    // A ring a few deep round the point, not a spread over the field.
    EXPECT_LT(farthest, 4.5f);
}
INSTANTIATE_TEST_SUITE_P(Nav, Crowd, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(NavTest, an_agent_walks_round_one_that_stands_in_its_way) {
    floor({0, 0, 0}, 30, 30);
    build();
    NavMeshAgent* standing = agent({0, 0, 0}, "Standing");
    NavMeshAgent* walker = agent({0, 0, -6}, "Walker");
    walker->speed = 2.0f;
    ASSERT_TRUE(walker->setDestination({0, 0, 6}));
    float nearest = 1e9f;
    const bool arrived = runUntil(15, [&] {
        nearest = std::min(nearest, flatDistance(walker->transform().position(), standing->transform().position()));
        return flatDistance(walker->transform().position(), {0, 0, 6}) < 0.1f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_GT(nearest, 0.7f);
}

}  // namespace
}  // namespace stin::test
