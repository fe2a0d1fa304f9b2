/*
 * Checks how the delegates of HeroDelegates.h raise their handlers: in order of subscription, with
 * a component's handler dropping out by itself once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/HeroDelegates.h"
#include "HeroRig.h"

namespace stin::test {
namespace {

TEST(Multicast, raising_calls_every_handler_in_order_of_subscription_at_once) {
    EvadeDelegate e;
    std::vector<std::string> heard;
    e("W");  // nobody listens: nothing happens
    EXPECT_FALSE(e.hasListeners());
    e.subscribe([&](const std::string& s) { heard.push_back("first " + s); });
    e.subscribe([&](const std::string& s) {
        heard.push_back("second " + s);
        // Subscribed while raising: hears the next raise only.
        if (heard.size() == 2) e.subscribe([&](const std::string& s2) { heard.push_back("late " + s2); });
    });
    EXPECT_TRUE(e.hasListeners());
    e("W");
    EXPECT_EQ((std::vector<std::string>{"first W", "second W"}), heard);
    // Now "second S" is the fourth entry, so the size check does not match and no further late
    // handler is added.
    e("S");
    EXPECT_EQ((std::vector<std::string>{"first W", "second W", "first S", "second S", "late S"}), heard);
}

TEST(Multicast, a_handler_of_a_destroyed_component_is_skipped) {
    EngineRig rig;
    GameObject* o = rig.world.createObject("listener");
    HeroAnim* anim = o->addComponent<HeroAnim>();
    JumpDelegate jump;
    jump.subscribe(anim, &HeroAnim::DoJump);
    EXPECT_TRUE(jump.hasListeners());
    // Destroyed on the spot, with no frame run in between and no unsubscribing, so the delegate
    // itself has to notice.
    rig.world.destroyImmediate(o);
    EXPECT_FALSE(jump.hasListeners());
    jump();  // would touch freed memory if the handler were still called
}

}  // namespace
}  // namespace stin::test
