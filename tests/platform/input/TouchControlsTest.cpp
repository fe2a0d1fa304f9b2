/*
 * Checks that touch controls read the same through a handle as through a name. Reports go in with
 * reportButton and reportPad, and the reads follow a sampleInput call, which turns the reports
 * into held state, edges and axis values. One TouchControls object serves the whole test, so later
 * checks still see the pad values set earlier.
 */
#include "platform/input/TouchControls.h"

#include <gtest/gtest.h>

#include <string>

namespace stin {
namespace {

TEST(TouchControls, handles_read_what_the_names_read) {
    TouchControls touch;
    for (const char* name : TouchControls::kButtons) {
        SCOPED_TRACE(name);
        const TouchControls::Handle h = TouchControls::handle(name);
        ASSERT_TRUE(h);
        touch.reportButton(name, true);
        touch.sampleInput();
        EXPECT_TRUE(touch.getButton(h));
        EXPECT_TRUE(touch.getButtonDown(h));
        EXPECT_EQ(touch.getButtonDown(name), touch.getButtonDown(h));
        // With no new report, a second sample keeps the button held and drops its down edge.
        touch.sampleInput();
        EXPECT_TRUE(touch.getButton(h));
        EXPECT_FALSE(touch.getButtonDown(h));
        touch.reportButton(name, false);
        touch.sampleInput();
        EXPECT_FALSE(touch.getButton(h));
        EXPECT_TRUE(touch.getButtonUp(h));
        EXPECT_EQ(touch.getButtonUp(name), touch.getButtonUp(h));
    }
    touch.reportPad(TouchControls::kLookPad, 0.5f, -0.25f);
    touch.sampleInput();
    EXPECT_EQ(0.5f, touch.getAxis(TouchControls::handle("HorizontalFreeLook")));
    EXPECT_EQ(-0.25f, touch.getAxis(TouchControls::handle("VerticalFreeLook")));
    EXPECT_EQ(0.5f, touch.getAxis("HorizontalFreeLook"));

    // Names that are not controls, or not of that kind, read as released and 0.
    touch.reportButton("Attack", true);
    // Attack is held and the look pad is off centre here, so the mismatched reads below return
    // released and 0 because of the control's kind, not because it is idle.
    touch.sampleInput();
    for (const char* other : {"Jump", "Horizontal", ""}) {
        EXPECT_FALSE(TouchControls::handle(other)) << other;
        EXPECT_FALSE(touch.getButton(TouchControls::handle(other))) << other;
        EXPECT_EQ(0.0f, touch.getAxis(TouchControls::handle(other))) << other;
    }
    EXPECT_EQ(0.0f, touch.getAxis(TouchControls::handle("Attack"))) << "a button has no axis";
    EXPECT_FALSE(touch.getButton(TouchControls::handle("HorizontalFreeLook"))) << "an axis is no button";
    EXPECT_FALSE(touch.getButton(TouchControls::handle(TouchControls::kLookPad)));
}

}  // namespace
}  // namespace stin
