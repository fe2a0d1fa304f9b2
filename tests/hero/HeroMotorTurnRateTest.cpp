// The same look gesture turns the hero as far at any frame rate: synthetic SDL events go through the
// window's translation and input routing, the on-screen controls and the touch-control layer to the motor.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/WindowInput.h"
#include "platform/math/Mathf.h"
#include "platform/render/SdlEvents.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "support/EngineRig.h"
#include "support/PadEvents.h"

namespace stin::test {
namespace {

enum class Device { Finger, Mouse, Stick };

struct TurnCase {
    Device device;
    const char* name;
    float expected;  // degrees: 300 reference pixels, or a second of full tilt (600), at 0.15° per pixel
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

// The playground's hero turns 240 × the stored 1.5 degrees a second per unit of the pad's axis.
constexpr float kDegreesPerPixel = 0.15f;
constexpr float kDrag = 300.0f;
const EventScale kScale{1280, 720, 1280, 720};

SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x / kScale.drawableWidth;
    e.tfinger.y = y / kScale.drawableHeight;
    return e;
}

SDL_Event mouseMotion(int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    return e;
}

SDL_Event rightStick(Sint16 value) { return axis(1, SDL_CONTROLLER_AXIS_RIGHTX, value); }

// The hero's turn in degrees for one second of the gesture at this frame rate.
float turnAt(Device device, int fps) {
    EngineRig rig(1.0 / fps);
    Engine& engine = rig.engine;
    engine.store().setFloat("HorizontalFreeLook", 1.5f);
    EXPECT_TRUE(engine.scenes().loadNow("playground"));
    WindowInput input(engine);
    const bool captured = device == Device::Mouse;
    auto send = [&](const SDL_Event& e) {
        WindowEvent w;
        ASSERT_TRUE(translateEvent(e, kScale, w));
        input.handle(w, captured);
    };
    rig.frame(fps / 2);
    const Transform& hero = rig.world.findWithTag("Player")->transform();
    const float before = hero.eulerAngles().y;

    // On the look pad, clear of its buttons.
    const float x0 = 800.0f, y = 300.0f;
    if (device == Device::Finger) send(finger(SDL_FINGERDOWN, x0, y));
    if (device == Device::Stick) send(rightStick(32767));
    int counted = 0;
    for (int i = 1; i <= fps; ++i) {
        const float at = kDrag * static_cast<float>(i) / static_cast<float>(fps);
        if (device == Device::Finger) send(finger(SDL_FINGERMOTION, x0 + at, y));
        if (device == Device::Mouse) {
            // Whole counts: the remainder waits for the next frame.
            const int now = static_cast<int>(std::lround(at));
            send(mouseMotion(now - counted));
            counted = now;
        }
        rig.frame();
    }
    if (device == Device::Finger) send(finger(SDL_FINGERUP, x0 + kDrag, y));
    if (device == Device::Stick) send(rightStick(0));
    rig.frame(3);
    return Mathf::deltaAngle(before, hero.eulerAngles().y);
}

class TurnRate : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnRate, the_same_gesture_turns_the_hero_as_far_at_30_60_144_and_240_fps) {
    const TurnCase c = GetParam();
    for (int fps : {30, 60, 144, 240}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        EXPECT_NEAR(c.expected, turnAt(c.device, fps), c.expected * 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(HeroMotor, TurnRate,
                         testing::Values(TurnCase{Device::Finger, "Finger", kDrag * kDegreesPerPixel},
                                         TurnCase{Device::Mouse, "CapturedMouse", kDrag * kDegreesPerPixel},
                                         TurnCase{Device::Stick, "RightStick", 600.0f * kDegreesPerPixel}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace stin::test
