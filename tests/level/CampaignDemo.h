#pragma once
// A campaign level's shipped demo, played headless to the level's end and checked as a player would
// see it: stars and time stored under the level's keys only, the panel up, the hero alive.
#include <string>
#include <vector>

#include "platform/app/ScenarioRunner.h"

namespace stin::test {

struct LevelDemo {
    const char* file;
    int level;
    int stars;
    float enemyHealth;      // every enemy of the level starts with it (the scene's health table)
    int kills;              // how many of them the demo kills
    std::vector<int> moves;  // hero main states the route needs (6 balance, 4 climb, 5 swim, 9 roll …)
    bool meleeBlows = true;  // an enemy's blow lands on the way
};

// Plays it and checks the above; returns the run for a scene's own checks.
ScenarioResult expectPlayedToItsEnd(const LevelDemo& c);

// "m:ss", as the clock and the panel show a stored time.
std::string clockText(int seconds);

}  // namespace stin::test
