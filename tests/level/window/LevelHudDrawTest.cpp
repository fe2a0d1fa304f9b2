// Runs under a display: the first level in this process's own window, with its HUD, paused by the back
// key and resumed by the gamepad.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

using namespace stin;

namespace {

// A picture read back from the window: rows from the top down, three bytes a pixel, so rgb holds w
// * h * 3 bytes.
struct Picture {
    std::vector<std::uint8_t> rgb;
    int w = 0, h = 0;
    double brightness() const {
        double sum = 0;
        for (std::uint8_t c : rgb) sum += c;
        // The mean of all colour bytes, from 0 to 255; an empty picture counts as black instead of
        // dividing by zero.
        return rgb.empty() ? 0 : sum / static_cast<double>(rgb.size());
    }
    // Canvas units of the HUD (720 high, from the screen's centre, y up) to a pixel.
    const std::uint8_t* at(float x, float y) const {
        // At 640x360 k is 0.5, so the point (578, 302) becomes pixel (320 + 289, 180 - 151) =
        // (609, 29). The point must lie inside the picture, as the index is not checked, and the
        // pointer lasts only as long as this picture's bytes.
        const float k = static_cast<float>(h) / 720.0f;
        const int px = static_cast<int>(static_cast<float>(w) * 0.5f + x * k);
        const int py = static_cast<int>(static_cast<float>(h) * 0.5f - y * k);
        return &rgb[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 3];
    }
};

}  // namespace

TEST(LevelHudDraw, the_level_shows_its_hud_and_the_back_key_lays_the_pause_screen_over_it) {
    // Two shapes, because the right edge moves with the aspect: 640 canvas units from the centre
    // at 640x360, but 480 at 640x480.
    for (auto [width, height] : {std::pair{640, 360}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        WindowOptions wo;
        wo.vsync = false;
        wo.width = width;
        wo.height = height;
        std::unique_ptr<Window> window;
        Status opened = Window::open(wo, window);
        ASSERT_TRUE(opened) << opened.message;
        Screen::setSize(window->width(), window->height());
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = false;
        Engine engine(eo);
        Prefs::setInt("level", 1);
        ASSERT_TRUE(engine.scenes().loadNow("1_Hradek"));
        World& world = engine.world();
        // Each step is a fixed sixtieth of a second, so the result does not hang on how fast the
        // machine draws.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
        };
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda that
        // returns a Picture cannot do.
        auto grab = [&] {
            Picture p;
            EXPECT_TRUE(window->readPixels(p.rgb, p.w, p.h));
            return p;
        };
        frames(30);
        const Picture playing = grab();
        // The pause button's dark square at the top right.
        const float right = 360.0f * static_cast<float>(width) / static_cast<float>(height);
        const std::uint8_t* pause = playing.at(right - 62, 360 - 58);
        // The three channels together stay under 330, an average of 110 each.
        EXPECT_LT(pause[0] + pause[1] + pause[2], 3 * 110) << "the pause button";

        // The key is down for exactly one frame; the five after its release let the pause screen
        // appear before the picture is taken.
        engine.input().reportKey(Key::Escape, true);
        frames(1);
        engine.input().reportKey(Key::Escape, false);
        frames(5);
        EXPECT_EQ(0.0f, Time::timeScale);
        const Picture paused = grab();
        // Measured against the same window's own unpaused picture, so no absolute brightness has
        // to be known.
        EXPECT_LT(paused.brightness(), 0.6 * playing.brightness()) << "the screen dims the level";
        const std::uint8_t* resume = paused.at(-355, 150);  // left of its label
        EXPECT_GT(resume[0], 180) << "the resume button";
        EXPECT_GT(resume[2], 180);

        engine.canvas().padButton(PadBinding::Start, true);
        frames(1);
        engine.canvas().padButton(PadBinding::Start, false);
        frames(5);
        EXPECT_EQ(1.0f, Time::timeScale) << "Start on the pad resumes";
        EXPECT_GT(grab().brightness(), 0.8 * playing.brightness());
    }
    // The screen size is shared by the whole process, so later tests get the nominal one back.
    Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
}
