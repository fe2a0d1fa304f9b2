// Runs under a display: the on-screen controls drawn over the playground in this process's own window.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWindow.h"

using namespace stin;

TEST(OnScreenControlsDraw, shown_controls_are_drawn_and_hidden_ones_are_not) {
    std::unique_ptr<Window> window = test::openTestWindow();
    ASSERT_TRUE(window);
    std::vector<std::uint8_t> rgb;
    Vector2 up, star;
    {
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = false;
        Engine engine(eo);
        ASSERT_TRUE(engine.scenes().loadNow("playground"));
        // The button is hidden before the placements are read, so the test relies on hidden
        // controls still being listed there.
        engine.touch().setVisible("weaponShuriken", false);
        for (const auto& p : engine.onScreenControls().placements()) {
            if (p.name == "Up") up = p.rect.center();
            if (p.name == "weaponShuriken") star = p.rect.center();
        }
        for (int i = 0; i < 3; ++i) engine.world().frame(1.0 / 60);
        int w = 0, h = 0;
        // The pixels are copied out while the engine is alive; the checks below need only this
        // copy.
        ASSERT_TRUE(window->readPixels(rgb, w, h));
    }
    auto pixel = [&](Vector2 at) {
        // Placements count y downwards from the top, like the rows, so there is no flip here. A
        // centre at (100, 50) is read from byte (50 * 1280 + 100) * 3 = 192300.
        return &rgb[(static_cast<std::size_t>(at.y) * 1280 + static_cast<std::size_t>(at.x)) * 3];
    };
    const std::uint8_t* a = pixel(up);
    EXPECT_TRUE(a[0] > 200 && a[1] > 200 && a[2] > 200)
        << "the white arrow of Up: " << int(a[0]) << " " << int(a[1]) << " " << int(a[2]);
    // The hidden star's centre and its ring show the ground.
    for (Vector2 at : {star, star + Vector2{0, -49}}) {
        const std::uint8_t* s = pixel(at);
        // This fails only if all three channels are above 200, that is, for a nearly white pixel.
        EXPECT_FALSE(s[0] > 200 && s[1] > 200 && s[2] > 200) << at.x << "," << at.y;
        // Asking for more green than red also rules out a grey left by a faint white overlay.
        EXPECT_GT(s[1], s[0]) << "green ground at " << at.x << "," << at.y;
    }
    Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
}
