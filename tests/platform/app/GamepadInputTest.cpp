// Gamepads and the keyboard together, fed with synthetic SDL events through the window's translation.
#include <gtest/gtest.h>

#include "platform/app/GamepadInput.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/render/SdlEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineRig.h"
#include "support/PadEvents.h"

using namespace stin;
using namespace stin::test;

namespace {

struct GamepadFixture : EngineFixture {
    Input& input = engine.input();
    TouchControls& touch = engine.touch();
    GamepadInput pads{engine.input(), engine.onScreenControls(), engine.canvas()};

    void send(const SDL_Event& e) {
        WindowEvent w;
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            // The window opens and closes pads itself; removal reaches us like this.
            w.type = WindowEvent::Type::PadRemoved;
            w.pad = e.cdevice.which;
        } else {
            ASSERT_TRUE(translateEvent(e, EventScale{}, w));
        }
        pads.handle(w);
    }
};

TEST(GamepadDeadZone, sticks_rest_inside_the_dead_zone_and_ramp_to_full_outside_it) {
    struct Case {
        Vector2 in, out;
    };
    const Case cases[] = {
        {{0.1f, 0.0f}, {0, 0}},      {{0.0f, -0.2f}, {0, 0}},  {{0.6f, 0.0f}, {0.5f, 0}},
        {{0.0f, -1.0f}, {0, -1.0f}}, {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // past full tilt: length 1, direction kept
        {{0.3f, 0.4f}, {0.225f, 0.3f}},                                     // length 0.5 → 0.375
    };
    for (const Case& c : cases) {
        const Vector2 got = GamepadInput::applyDeadZone(c.in);
        EXPECT_NEAR(c.out.x, got.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(c.out.y, got.y, 1e-3f) << c.in.x << "," << c.in.y;
    }
}

TEST_F(GamepadFixture, the_left_stick_moves_and_the_right_stick_looks) {
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // a worn stick off centre
    frame();
    EXPECT_FLOAT_EQ(0.0f, input.getAxisRaw("Horizontal"));
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 0));
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    frame();
    EXPECT_FLOAT_EQ(1.0f, input.getAxis("Vertical")) << "pushed away from the player is forward";
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTX, -32767));
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
    frame();
    EXPECT_FLOAT_EQ(-1.0f, input.getAxis("Horizontal"));
    EXPECT_FLOAT_EQ(0.0f, input.getAxisRaw("Vertical"));

    // Full tilt looks like a finger moving kStickSpeed reference pixels a second across the pad.
    const float full = OnScreenControls::kStickSpeed * OnScreenControls::kLookPerPixelPerSecond;
    send(axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    frame();
    EXPECT_NEAR(full, touch.getAxis("HorizontalFreeLook"), 1e-4f);
    send(axis(3, SDL_CONTROLLER_AXIS_RIGHTX, 0));
    send(axis(3, SDL_CONTROLLER_AXIS_RIGHTY, -16384));
    frame();
    EXPECT_FLOAT_EQ(0.0f, touch.getAxis("HorizontalFreeLook"));
    EXPECT_NEAR(-full * (0.5f - 0.2f) / 0.8f, touch.getAxis("VerticalFreeLook"), 1e-4f) << "pushed up looks up";
    send(axis(3, SDL_CONTROLLER_AXIS_RIGHTY, 0));
    frame();
    EXPECT_FLOAT_EQ(0.0f, touch.getAxis("VerticalFreeLook"));
}

TEST_F(GamepadFixture, keyboard_and_gamepad_work_at_the_same_time) {
    input.reportKey(Key::W, true);
    send(axis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    frame();
    EXPECT_FLOAT_EQ(1.0f, input.getAxis("Horizontal"));
    EXPECT_GT(input.getAxis("Vertical"), 0.0f) << "W ramps up beside the stick";

    // Space and the south button both hold "Jump": letting go of one keeps it held.
    input.reportKey(Key::Space, true);
    send(button(1, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    send(button(1, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButtonUp("Jump"));
}

TEST_F(GamepadFixture, south_jumps_west_attacks_and_an_unplugged_pad_lets_go_of_everything) {
    send(button(5, SDL_CONTROLLER_BUTTON_A, true));
    send(button(5, SDL_CONTROLLER_BUTTON_X, true));
    send(axis(5, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    frame();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_TRUE(touch.getButtonDown("Attack"));
    EXPECT_TRUE(engine.onScreenControls().held("Attack")) << "drawn pressed";

    // A second pad pressing and letting go of west does not release the first one's hold.
    send(button(6, SDL_CONTROLLER_BUTTON_X, true));
    send(button(6, SDL_CONTROLLER_BUTTON_X, false));
    frame();
    EXPECT_TRUE(touch.getButton("Attack"));
    EXPECT_FALSE(touch.getButtonUp("Attack"));

    send(removed(5));
    frame();
    EXPECT_TRUE(input.getButtonUp("Jump"));
    EXPECT_TRUE(touch.getButtonUp("Attack"));
    EXPECT_FLOAT_EQ(0.0f, input.getAxisRaw("Horizontal"));
}

TEST_F(GamepadFixture, a_rebound_pad_button_drives_its_action_and_the_swapped_one_the_other) {
    KeyBindings b;
    b.bindPad("Jump", PadButton::West);  // attack moves to south
    input.setBindings(b);
    send(button(5, SDL_CONTROLLER_BUTTON_X, true));
    frame();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_FALSE(touch.getButton("Attack"));
    send(button(5, SDL_CONTROLLER_BUTTON_X, false));
    send(button(5, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_FALSE(input.getButton("Jump"));
    EXPECT_TRUE(touch.getButtonDown("Attack"));
}

TEST_F(GamepadFixture, in_a_menu_the_pad_moves_the_focus_presses_with_south_and_steps_with_left_and_right) {
    GameObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>()->keyboardNavigation = true;
    GameObject* o = world.createObject("Play", &root->transform());
    o->addComponent<RectTransform>()->sizeDelta = {200, 80};
    o->addComponent<Image>();
    Button* play = o->addComponent<Button>();
    frame();
    send(button(5, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    send(button(5, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    frame();
    EXPECT_EQ(play, engine.canvas().focused());
    send(button(5, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(play->isPressed());
    send(button(5, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_FALSE(play->isPressed());
    send(button(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::RightArrow));
}

TEST(SdlEvents, positions_come_out_in_drawable_pixels) {
    const EventScale hiDpi{640, 360, 1280, 720};  // two drawable pixels per window coordinate
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = 3;
    e.motion.yrel = -2;
    WindowEvent w;
    ASSERT_TRUE(translateEvent(e, hiDpi, w));
    EXPECT_EQ(WindowEvent::Type::MouseMove, w.type);
    EXPECT_FLOAT_EQ(200, w.x);
    EXPECT_FLOAT_EQ(100, w.y);
    EXPECT_FLOAT_EQ(3, w.dx) << "relative motion stays in mouse counts";
    EXPECT_FLOAT_EQ(-2, w.dy);

    e = SDL_Event{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    ASSERT_TRUE(translateEvent(e, hiDpi, w));
    EXPECT_EQ(WindowEvent::Type::FingerMove, w.type);
    EXPECT_EQ(42, w.finger);
    EXPECT_FLOAT_EQ(320, w.x);
    EXPECT_FLOAT_EQ(360, w.y);

    // Pads: the buttons by position, and the axis's far end.
    ASSERT_TRUE(translateEvent(button(2, SDL_CONTROLLER_BUTTON_B, true), hiDpi, w));
    EXPECT_EQ(WindowEvent::PadButton::East, w.padButton);
    EXPECT_TRUE(w.down);
    ASSERT_TRUE(translateEvent(axis(2, SDL_CONTROLLER_AXIS_RIGHTY, -32768), hiDpi, w));
    EXPECT_EQ(WindowEvent::PadAxis::RightY, w.padAxis);
    EXPECT_FLOAT_EQ(-1.0f, w.value);
}

}  // namespace

namespace {

// Hints name what to press on the device last used: a stick resting off centre inside its dead zone
// does not take the hints from the keyboard, a push or a button does, and a key or a touch takes them back.
TEST_F(GamepadFixture, the_device_in_use_is_the_last_one_pressed_or_pushed) {
    EXPECT_EQ(InputDevice::Keyboard, input.deviceInUse());
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));
    EXPECT_EQ(InputDevice::Keyboard, input.deviceInUse());
    send(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 30000));
    EXPECT_EQ(InputDevice::Gamepad, input.deviceInUse());
    input.reportKey(Key::W, true);
    EXPECT_EQ(InputDevice::Keyboard, input.deviceInUse());
    input.reportKey(Key::W, false);
    touch.reportButton("Up", true);
    EXPECT_EQ(InputDevice::Touch, input.deviceInUse());
    touch.reportButton("Up", false);
    // The west button presses "Attack" of the touch layer for the pad; the pad is what was used.
    send(button(3, SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_EQ(InputDevice::Gamepad, input.deviceInUse());
    send(button(3, SDL_CONTROLLER_BUTTON_X, false));
    input.reportKey(Key::W, false);
    EXPECT_EQ(InputDevice::Gamepad, input.deviceInUse()) << "a key let go is no new press";
}

}  // namespace
