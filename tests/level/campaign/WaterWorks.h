#pragma once
// Checks shared by the fortress water works' scenes: a route through pools whose gates reach into the
// water, crate stores to break, a caller's group blown up by a powder barrel, and the moves' ways round.
#include <string>
#include <vector>

#include "platform/app/ScenarioRunner.h"

namespace stin::test {

// A shipped demo with watches of its own added, sampled every frame.
ScenarioResult runWatching(const std::string& file, const std::vector<std::string>& watches);

// One lane of a scene: where its gate stands in the water and what its crate store is called.
struct WaterLane {
    const char* demo;
    float gateZ;         // the gate's south face; it is 0.4 thick
    const char* crates;  // the parent of StoreCrate1 … StoreCrate4
};

// The demo's hero dived at the gate, went beneath its foot and swam on, and broke through the crates.
void expectDivedUnderTheGateAndBrokeTheCrates(const WaterLane& lane);

// The caller of the task set sees the hero and calls its two guards; one blast kills all three at once
// while the hero, south of safeZ, keeps its health.
void expectTheCallersGroupBlownUp(const char* demo, const std::string& tasks, float health, float safeZ);

// A hero put at `from` and walking north for 6 s without the move never gets past `stopsBefore`; one put
// beside a beam falls to its death. The level's archer above the pool is sent away first. At 30, 60 and
// 144 fps.
struct WithoutTheMove {
    const char* name;
    int level;
    const char* archer;
    std::vector<float> from;
    float stopsBefore;
    bool dies;
};
void expectStoppedWithoutTheMove(const char* scene, const WithoutTheMove& c);

// The level's countdown ran from `seconds` while the demo played and still had time left at the end.
void expectInTime(const char* demo, const std::string& countdown, float seconds);

// A hero put at `at`, below a wall an archer of the level stands on, and left standing there is shot at
// and hurt by the bolts' bursts within 6 s.
void expectAnArcherHurtsAHeroStandingAt(const char* scene, int level, const std::vector<float>& at);

}  // namespace stin::test
