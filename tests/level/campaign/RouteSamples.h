#pragma once
// Reading a level demo's samples for what its route asked of the hero: where it was, and the climbs it
// made (its climb state, watched by the demo, sampled a few times a second).
#include <algorithm>
#include <cmath>

#include "platform/app/ScenarioRunner.h"
#include "traversal/HeroClimb.h"

namespace stin::test {

inline constexpr const char* kClimbState = "#Player:HeroClimb.climbState";
inline constexpr const char* kHeroPos = "#Player:Transform.position";
inline constexpr int kEdgeHang = static_cast<int>(HeroClimb::ClimbState::Edge);
inline constexpr int kWallClimb = static_cast<int>(HeroClimb::ClimbState::WallClimb);

inline float heroAt(const Json& sample, int axis) { return sample[kHeroPos][axis].get<float>(); }

// The walls climbed, and the edges hung from and moved along by more than 3 m (the short hang at a
// wall's top before the pull-up moves nowhere).
struct Climbs {
    int walls = 0, traverses = 0;
};

inline Climbs climbsOf(const Json& samples) {
    Climbs c;
    int last = -1;
    float fromX = 0, fromZ = 0, far = 0;
    auto endHang = [&] {
        if (last == kEdgeHang && far > 3.0f) ++c.traverses;
    };
    for (const Json& s : samples) {
        const int state = s[kClimbState].get<int>();
        if (state != last) {
            endHang();
            if (state == kWallClimb) ++c.walls;
            fromX = heroAt(s, 0), fromZ = heroAt(s, 2), far = 0;
        }
        if (state == kEdgeHang) far = std::max(far, std::hypot(heroAt(s, 0) - fromX, heroAt(s, 2) - fromZ));
        last = state;
    }
    endHang();
    return c;
}

}  // namespace stin::test
