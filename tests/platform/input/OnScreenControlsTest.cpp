/*
 * Checks how fingers on the screen become button and look-pad readings. A test reports pointers to
 * OnScreenControls, runs a frame, and reads the result from TouchControls by control name, so what
 * is reported between two frames shows up in the next one. Each pointer number stands for one
 * finger until its pointerUp. The layout tests call layout directly with a screen size and check
 * the rectangles it produces.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "support/EngineRig.h"

using namespace stin;

namespace {

struct OnScreenFixture : test::EngineFixture {
    // Both references point into the engine of the base fixture, which is built before these
    // members are.
    OnScreenControls& controls = engine.onScreenControls();
    TouchControls& touch = engine.touch();

    static constexpr float kFps = 60.0f;
    // One frame must last 1 / kFps, because rateOf turns the motion of one frame into a rate with
    // the same number.
    OnScreenFixture() { frameTime = 1.0 / kFps; }
    // The pad's reading for a motion of this many reference pixels in one frame.
    static float rateOf(float pixels) { return pixels * kFps * OnScreenControls::kLookPerPixelPerSecond; }
    const Rect& rect(const std::string& name) const {
        for (const auto& p : controls.placements())
            if (p.name == name) return p.rect;
        // Throwing makes a misspelt control name fail the test at once, where a made-up rectangle
        // would give a misleading reading.
        throw std::runtime_error("no control " + name);
    }
    Vector2 centre(const std::string& name) const { return rect(name).center(); }
    // A point on the look pad away from its buttons, and one on no control at all.
    Vector2 padSpot() const { return {rect("FreeLookTouchPad").x + 100, rect("FreeLookTouchPad").y + 100}; }
    // At x = 540 this lies left of the middle of a 1280 wide screen, while the pad covers the
    // right half.
    static Vector2 nowhere() { return {640 - 100, 100}; }

    struct Reading {
        bool down, held, up;
        bool operator==(const Reading&) const = default;
    };
    Reading read(const char* button) const {
        return {touch.getButtonDown(button), touch.getButton(button), touch.getButtonUp(button)};
    }
    Vector2 look() const { return {touch.getAxis("HorizontalFreeLook"), touch.getAxis("VerticalFreeLook")}; }
};

// A tap that begins and ends between two frames has both edges set but is not held.
constexpr OnScreenFixture::Reading kIdle{false, false, false}, kWentDown{true, true, false}, kHeld{false, true, false},
    kReleased{false, false, true}, kTapped{true, false, true};

TEST_F(OnScreenFixture, a_finger_on_a_button_reads_went_down_held_and_released_in_the_right_frames) {
    EXPECT_TRUE(controls.pointerDown(7, centre("Up")));
    frame();
    EXPECT_EQ(kWentDown, read("Up"));
    // A small move that stays on the button must not count as a new press.
    controls.pointerMove(7, centre("Up") + Vector2{5, 5});
    frame();
    EXPECT_EQ(kHeld, read("Up"));
    controls.pointerUp(7);
    frame();
    EXPECT_EQ(kReleased, read("Up"));
    frame();
    EXPECT_EQ(kIdle, read("Up"));

    // Down and up between two frames still reads in the next one.
    controls.pointerDown(8, centre("weaponShuriken"));
    controls.pointerUp(8);
    frame();
    EXPECT_EQ(kTapped, read("weaponShuriken"));
}

TEST_F(OnScreenFixture, two_fingers_hold_two_controls_at_once_and_each_lets_go_alone) {
    controls.pointerDown(1, centre("Left"));
    controls.pointerDown(2, centre("Attack"));
    frame();
    EXPECT_EQ(kWentDown, read("Left"));
    EXPECT_EQ(kWentDown, read("Attack"));
    controls.pointerUp(1);
    frame();
    EXPECT_EQ(kReleased, read("Left"));
    EXPECT_EQ(kHeld, read("Attack"));

    // Two fingers on one button: it is held until the last one lifts.
    controls.pointerDown(3, centre("Attack") + Vector2{10, 0});
    // Finger 3 is already down when finger 2 lifts, so the button never goes free: it reads held,
    // with neither a release nor a second press.
    controls.pointerUp(2);
    frame();
    EXPECT_EQ(kHeld, read("Attack"));
    controls.pointerUp(3);
    frame();
    EXPECT_EQ(kReleased, read("Attack"));
}

TEST_F(OnScreenFixture, sliding_off_a_button_releases_it_and_a_finger_that_lands_elsewhere_presses_nothing) {
    controls.pointerDown(1, centre("Right"));
    frame();
    controls.pointerMove(1, centre("Right") + Vector2{0, -200});
    frame();
    EXPECT_EQ(kReleased, read("Right"));
    // Back over it: released stays released until a new press.
    controls.pointerMove(1, centre("Right"));
    frame();
    EXPECT_EQ(kIdle, read("Right"));

    EXPECT_FALSE(controls.pointerDown(2, nowhere()));
    // The press began on no control, so moving onto a button later does not press it.
    controls.pointerMove(2, centre("Down"));
    frame();
    EXPECT_EQ(kIdle, read("Down"));
}

TEST_F(OnScreenFixture, the_pad_reads_the_motion_of_its_finger_in_each_frame) {
    EXPECT_TRUE(controls.pointerDown(1, padSpot()));
    controls.pointerMove(1, padSpot() + Vector2{30, -10});
    // Positions are absolute. The two moves add up to (40, -20) from the starting point, not to
    // (70, -30).
    controls.pointerMove(1, padSpot() + Vector2{40, -20});
    frame();
    EXPECT_FLOAT_EQ(rateOf(40), look().x);
    EXPECT_FLOAT_EQ(rateOf(-20), look().y);
    frame();
    EXPECT_EQ(Vector2(), look()) << "a finger held still";

    // On a screen twice as high a motion over the same share of it reads the same.
    controls.pointerUp(1);
    Screen::setSize(2560, 1440);
    frame();
    controls.pointerDown(1, padSpot());
    // At a height of 1440 a reference pixel is 2 screen pixels, so 80 pixels of motion read as 40.
    controls.pointerMove(1, padSpot() + Vector2{80, 0});
    frame();
    EXPECT_FLOAT_EQ(rateOf(40), look().x);

    // Slid off the pad to the left half: it drives it no more.
    controls.pointerMove(1, {200, 700});
    // This second move is the telling one: 60 pixels that would turn the view if the finger still
    // drove the pad.
    controls.pointerMove(1, {260, 700});
    frame();
    EXPECT_EQ(Vector2(), look());
}

TEST_F(OnScreenFixture, with_swipe_in_a_finger_from_elsewhere_takes_the_pad_and_one_from_attack_keeps_attack) {
    // A point on the pad's left border, so that 50 pixels to the left of it is off the pad.
    const Vector2 edge{rect("FreeLookTouchPad").x, padSpot().y};
    for (bool swipe : {false, true}) {
        SCOPED_TRACE(swipe ? "swipe-in on" : "swipe-in off");
        touch.setSwipeIn("FreeLookTouchPad", swipe);
        controls.pointerDown(1, edge - Vector2{50, 0});
        controls.pointerMove(1, edge + Vector2{10, 0});
        controls.pointerMove(1, edge + Vector2{30, 0});
        frame();
        // Motion counts from where the finger came onto the pad: entering at +10 and ending at +30
        // gives 20, and the way in from -50 is left out.
        EXPECT_FLOAT_EQ(swipe ? rateOf(20) : 0.0f, look().x);
        controls.pointerUp(1);

        controls.pointerDown(2, centre("Attack"));
        frame();
        const Vector2 off = centre("Attack") - Vector2{0, 200};
        controls.pointerMove(2, off);
        controls.pointerMove(2, off + Vector2{-20, 0});
        frame();
        // With swipe-in on, the finger keeps Attack held while it also drives the pad. With it
        // off, leaving the button lets go of it and the pad stays at rest.
        EXPECT_EQ(swipe ? kHeld : kReleased, read("Attack"));
        EXPECT_FLOAT_EQ(swipe ? rateOf(-20) : 0.0f, look().x);
        controls.pointerUp(2);
        // Lets the release pass, so that the next round starts with Attack idle.
        frame();
    }
    // The second pass swiped in from Attack: off the pad it lets go of both.
    controls.pointerDown(3, centre("Attack"));
    controls.pointerMove(3, padSpot());
    frame();
    // Swipe-in is still on from the last round of the loop. This point is in the left half, off
    // both the pad and the button.
    controls.pointerMove(3, {100, 100});
    frame();
    EXPECT_EQ(kReleased, read("Attack"));
}

TEST_F(OnScreenFixture, a_hidden_control_ignores_fingers_and_lets_go_when_hidden) {
    touch.setVisible("Attack", false);
    EXPECT_TRUE(controls.pointerDown(1, centre("Attack"))) << "the pad under it takes the finger";
    frame();
    EXPECT_EQ(kIdle, read("Attack"));
    controls.pointerUp(1);

    touch.setVisible("Attack", true);
    touch.setVisible("FreeLookTouchPad", false);
    EXPECT_FALSE(controls.pointerDown(2, padSpot()));
    // The finger was turned away when it came down, so its later motion must not reach the pad.
    controls.pointerMove(2, padSpot() + Vector2{50, 50});
    frame();
    EXPECT_EQ(Vector2(), look());
    controls.pointerUp(2);

    // Hidden while held: released at once, and the finger's later moves press nothing.
    touch.setVisible("FreeLookTouchPad", true);
    controls.pointerDown(3, centre("Up"));
    frame();
    touch.setVisible("Up", false);
    controls.pointerMove(3, centre("Up") + Vector2{1, 0});
    frame();
    EXPECT_EQ(kReleased, read("Up"));
    touch.setVisible("Up", true);
    // Showing the button again does not give it back to the finger that held it before; that takes
    // a new press.
    controls.pointerMove(3, centre("Up"));
    frame();
    EXPECT_EQ(kIdle, read("Up"));
}

TEST_F(OnScreenFixture, a_control_with_its_image_hidden_keeps_its_finger_and_takes_new_ones) {
    controls.pointerDown(1, centre("Attack"));
    frame();
    // Hiding the image changes the drawing alone: the control stays visible in the sense of
    // setVisible and keeps taking fingers.
    touch.setImageShown("Attack", false);
    frame();
    EXPECT_EQ(kHeld, read("Attack"));
    controls.pointerUp(1);
    frame();
    EXPECT_EQ(kReleased, read("Attack"));
    controls.pointerDown(2, centre("Attack"));
    frame();
    EXPECT_EQ(kWentDown, read("Attack"));
    EXPECT_FALSE(touch.imageShown("Attack"));
    EXPECT_TRUE(touch.visible("Attack"));
}

TEST_F(OnScreenFixture, the_layout_keeps_to_its_corners_and_scales_with_the_height_or_a_narrow_width) {
    struct Case {
        int w, h;
        float k;  // pixels per reference pixel
    };
    // In these cases k is the smaller of height / 720 and width / 760. For 500x700 that is 0.658
    // from the width rather than 0.972 from the height. The factor 1.5 of 1920x1080 puts the
    // centre of Up at (270, 682.5).
    for (Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}, Case{2560, 720, 1.0f}, Case{720, 1280, 720.0f / 760.0f},
                   Case{500, 700, 500.0f / 760.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        controls.layout(static_cast<float>(c.w), static_cast<float>(c.h));
        const float k = c.k;
        EXPECT_NEAR(180.0f * k, centre("Up").x, 0.01f);
        EXPECT_NEAR(static_cast<float>(c.h) - 265.0f * k, centre("Up").y, 0.01f);
        EXPECT_NEAR(static_cast<float>(c.w) - 170.0f * k, centre("Attack").x, 0.01f);
        EXPECT_NEAR(150.0f * k, rect("Attack").width, 0.01f);
        const Rect pad = rect("FreeLookTouchPad");
        // The pad is tied to the screen and not to k: it starts at the middle and reaches the
        // right and bottom edges.
        EXPECT_NEAR(static_cast<float>(c.w) / 2.0f, pad.x, 0.01f);
        EXPECT_NEAR(static_cast<float>(c.w), pad.x + pad.width, 0.01f);
        EXPECT_NEAR(static_cast<float>(c.h), pad.y + pad.height, 0.01f);
    }
}

TEST_F(OnScreenFixture, no_two_buttons_overlap_and_all_stay_on_screen_at_any_shape) {
    auto overlap = [](const Rect& a, const Rect& b) {
        // The comparisons are strict, so buttons that share just an edge do not count as
        // overlapping.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // At every size the player may choose, too.
    for (float size : {0.5f, 0.8f, 1.0f, 1.2f})
    for (auto [w, h] : {std::pair{1280, 720}, {500, 700}, {720, 1280}, {640, 480}, {320, 240}, {3440, 1440}, {64, 64}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(size));
        controls.setAppearance(size, 1.0f);
        controls.layout(static_cast<float>(w), static_cast<float>(h));
        const auto& all = controls.placements();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Pads are left out because buttons lie on top of them: a finger on the hidden Attack
            // reaches the pad beneath.
            if (all[i].isPad) continue;
            const Rect& r = all[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(w) && r.y + r.height <= static_cast<float>(h))
                << all[i].name;
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (all[j].isPad) continue;
                EXPECT_FALSE(overlap(r, all[j].rect)) << all[i].name << " on " << all[j].name;
            }
        }
    }
}

TEST_F(OnScreenFixture, a_scenario_pad_value_holds_while_nothing_drives_the_pad) {
    touch.reportPad("FreeLookTouchPad", 10, 0);
    frame();
    // A second frame without a new report shows that the value stays and is not used up by the
    // first.
    frame();
    EXPECT_FLOAT_EQ(10, look().x);
    controls.addLookMotion(4, 0);
    frame();
    // The motion replaces the reported value instead of adding to it, and the old 10 does not
    // return when the motion ends.
    EXPECT_FLOAT_EQ(rateOf(4), look().x);
    frame();
    EXPECT_FLOAT_EQ(0, look().x) << "the pad comes to rest once its driver stops";
}

}  // namespace
