/*
 * Sends numbered pointers through the router and checks who gets each one: the canvas first, then
 * the on-screen controls, and last the scene pointer of the input. The choice made on the press
 * holds until that pointer lifts, wherever it moves. Effects are read after a frame, since buttons
 * and pointer state change there. The last test covers PointerCapture alone, which decides whether
 * the mouse is held.
 */
#include <gtest/gtest.h>

#include "platform/app/PointerCapture.h"
#include "platform/app/PointerRouter.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"

using namespace stin;

namespace {

struct RouterFixture : test::EngineFixture {
    // These refer to the engine's own objects, which the base class has built by the time members
    // are initialised. The router below works on the same ones.
    OnScreenControls& controls = engine.onScreenControls();
    TouchControls& touch = engine.touch();
    PointerRouter router{engine.canvas(), engine.onScreenControls(), engine.input()};
    Image* panel = nullptr;

    // A canvas panel 300 × 300 in the bottom-right corner, over "Attack" but not over the whole pad.
    void SetUp() override {
        GameObject* root = engine.world().createObject("Canvas");
        root->addComponent<Canvas>();
        GameObject* o = engine.world().createObject("Panel", &root->transform());
        RectTransform* rt = o->addComponent<RectTransform>();
        // With both anchors and the pivot in one corner, the panel does not stretch, and sizeDelta
        // is its plain size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
        rt->sizeDelta = {300, 300};
        panel = o->addComponent<Image>();
        frame();
    }
    // Throws for an unknown name, so a misspelt control ends the test instead of pressing some
    // other point.
    Vector2 centre(const std::string& name) const {
        for (const auto& p : controls.placements())
            if (p.name == name) return p.rect.center();
        throw std::runtime_error("no control " + name);
    }
};

TEST_F(RouterFixture, the_canvas_gets_the_first_chance_and_keeps_what_it_took) {
    EXPECT_EQ(PointerRouter::Taker::Canvas, router.down(1, centre("Attack")));
    // Dragged out over the pad: still the canvas's, so it does not look around.
    router.move(1, {800, 300});
    router.move(1, {900, 300});
    frame();
    EXPECT_FALSE(touch.getButton("Attack"));
    EXPECT_FLOAT_EQ(0.0f, touch.getAxis("HorizontalFreeLook"));
    router.up(1, {900, 300});

    // With the panel's image off, the same point now reaches the button that lay beneath it.
    panel->setEnabled(false);
    frame();
    EXPECT_EQ(PointerRouter::Taker::Controls, router.down(2, centre("Attack")));
    EXPECT_EQ(PointerRouter::Taker::Controls, router.down(3, centre("Up")));
    EXPECT_EQ(PointerRouter::Taker::Nothing, router.down(4, {400, 100}));
    frame();
    EXPECT_TRUE(touch.getButtonDown("Attack"));
    EXPECT_TRUE(touch.getButtonDown("Up"));

    // Taken away without a release over anything: everything it held lets go.
    router.cancelAll();
    frame();
    EXPECT_TRUE(touch.getButtonUp("Attack"));
    EXPECT_TRUE(touch.getButtonUp("Up"));
}

// Presses no screen took are the scene's, one finger at a time, followed until they lift.
TEST_F(RouterFixture, a_press_that_nothing_takes_is_the_scene_pointer_until_it_lifts) {
    Input& in = engine.input();
    router.down(1, centre("Attack"));  // the panel's
    router.down(2, {400, 100});
    router.down(3, {500, 120});  // a second finger waits its turn
    frame();
    EXPECT_TRUE(in.getPointerDown());
    EXPECT_FLOAT_EQ(400.0f, in.pointerPosition().x);
    // Finger 3 moves first and must leave the scene pointer alone: x becomes 420 from finger 2,
    // not 900.
    router.move(3, {900, 120});
    router.move(2, {420, 110});
    frame();
    EXPECT_TRUE(in.getPointer());
    EXPECT_FLOAT_EQ(420.0f, in.pointerPosition().x);
    router.up(3, {900, 120});
    frame();
    EXPECT_TRUE(in.getPointer()) << "only the finger it follows lifts it";
    router.up(2, {430, 110});
    frame();
    EXPECT_TRUE(in.getPointerUp());
    EXPECT_FLOAT_EQ(420.0f, in.pointerPosition().x) << "it lifts where it last moved to";
    router.up(1, centre("Attack"));
}

TEST(PointerCapture, the_mouse_is_held_while_a_level_runs_until_tab_and_a_click_or_tab_takes_it_back) {
    PointerCapture c;
    // The defaults describe a focused, running level, so each call below spells out only what
    // differs.
    auto now = [&](bool inLevel = true, float timeScale = 1, bool focused = true) {
        return c.captured(inLevel, timeScale, focused);
    };
    EXPECT_TRUE(now());
    EXPECT_FALSE(now(false)) << "a menu scene with no hero";
    EXPECT_FALSE(now(true, 0)) << "paused";
    EXPECT_FALSE(now(true, 1, false)) << "in the background";

    c.tab(true);
    EXPECT_FALSE(now()) << "Tab freed it";
    // This call is needed for its effect too: it shows the capture a pause, so that the next call
    // is the end of one.
    EXPECT_FALSE(now(true, 0));
    EXPECT_FALSE(now()) << "the end of a pause leaves a pointer freed by Tab free";
    c.clickedIntoGame();
    EXPECT_TRUE(now());
    c.tab(true);
    // The argument decides the direction here: true freed the pointer, false takes it back.
    c.tab(false);
    EXPECT_TRUE(now()) << "Tab again";
}

}  // namespace
