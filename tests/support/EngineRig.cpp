/*
 * Steps the world by frameTime and restores the nominal screen size on destruction.
 */
#include "support/EngineRig.h"

#include "platform/core/Screen.h"

namespace stin::test {

EngineRig::EngineRig(double frameSeconds, const EngineOptions& options) : engine(options), frameTime(frameSeconds) {}

EngineRig::~EngineRig() { Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight); }

void EngineRig::frame(int n) {
    for (int i = 0; i < n; ++i) world.frame(frameTime);
}

// The 1e-6 keeps rounding in the summed steps from costing one frame too many.
void EngineRig::until(double t) {
    while (Time::time + 1e-6 < t) frame();
}

}  // namespace stin::test
