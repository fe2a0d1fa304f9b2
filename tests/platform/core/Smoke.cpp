/*
 * Checks that a World can be built and gives back an object.
 */
#include <gtest/gtest.h>
#include "platform/core/World.h"
TEST(Smoke, world) { stin::World w; EXPECT_TRUE(w.createObject("a")); }
