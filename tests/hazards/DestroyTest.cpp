/*
 * Steps a whole engine at sixty frames a second and checks that an effect made from its prefab
 * still exists shortly before its dead time and is gone shortly after.
 */
#include <gtest/gtest.h>

#include "hazards/Destroy.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"

namespace stin::test {
namespace {

// The star's bounce spark removes itself a second after it is made.
TEST(Destroy, an_effect_goes_its_dead_time_after_it_is_made) {
    Engine engine{EngineOptions{true, ""}};
    engine.world().frame(0.5);
    // A Ref turns null when its object is destroyed, so it can still be asked afterwards.
    Ref<GameObject> spark(instantiate(*Resources::load("FX_StarSpark"), {0, 1, 0}, Quaternion::identity()));
    ASSERT_TRUE(spark.get());
    ASSERT_FLOAT_EQ(1.0f, spark->getComponent<Destroy>()->deadTime);
    const double made = Time::time;
    while (Time::time < made + 0.95) engine.world().frame(1.0 / 60.0);
    EXPECT_TRUE(spark.get());
    while (Time::time < made + 1.02) engine.world().frame(1.0 / 60.0);
    EXPECT_FALSE(spark.get());
}

}  // namespace
}  // namespace stin::test
