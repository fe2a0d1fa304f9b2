/*
 * Keeps the start steps and runs them in the order they were added.
 */
#include "platform/app/GameStart.h"

#include <vector>

namespace stin::GameStart {

namespace {
// Built on first use, so static initialisers elsewhere can add steps before main.
std::vector<Step>& steps() {
    static std::vector<Step> s;
    return s;
}
}  // namespace

void add(Step step) { steps().push_back(step); }

void run() {
    for (Step s : steps()) s();
}

}  // namespace stin::GameStart
