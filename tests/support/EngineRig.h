#pragma once
// A headless engine that tests step frame by frame. The frame time is the test's to choose (a
// parameterised test sets frameTime from its parameter): rules must hold at 30, 60 and 144 fps alike.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"

namespace stin::test {

class EngineRig {
public:
    explicit EngineRig(double frameSeconds = 1.0 / 60, const EngineOptions& options = {});
    // The screen size is global: a test that changed it leaves the nominal one behind.
    ~EngineRig();
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    // n frames of frameTime each.
    void frame(int n = 1);
    // Frames until game time has reached t seconds.
    void until(double t);

    Engine engine;
    World& world = engine.world();
    double frameTime;
};

// The rig as a GoogleTest fixture: struct SomeFixture : EngineFixture { ... }.
struct EngineFixture : ::testing::Test, EngineRig {};

}  // namespace stin::test
