#pragma once
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/store/ProgressStore.h"

namespace stin::test {

// A world whose progress store lives in memory, for game code that uses Prefs.
class WithStore : public ::testing::Test {
protected:
    WithStore() { world.addSystem(&store); }
    ~WithStore() override { world.removeSystem(&store); }

    World world;
    ProgressStore store;
};

}  // namespace stin::test
