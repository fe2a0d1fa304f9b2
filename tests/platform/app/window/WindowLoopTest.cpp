// Runs under a display: the window's loop as a player meets it, fed with events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Engine.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"

using namespace stin;

namespace {

// A test gets a window, an engine running the playground scene, and a loop over both, all made
// anew. It queues input with push or press, calls frames to pump and draw, then counts bright and
// dark pixels in rgb, which holds the last picture read back.
struct WindowLoopFixture : ::testing::Test {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowLoop> loop;
    std::vector<std::uint8_t> rgb;

    void SetUp() override {
        WindowOptions wo;
        wo.vsync = false;
        Status opened = Window::open(wo, window);
        ASSERT_TRUE(opened) << opened.message;
        // Screen takes the window's real size before the engine is made and the scene loads, so
        // both start out with the size that will be drawn.
        Screen::setSize(window->width(), window->height());
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = false;
        engine = std::make_unique<Engine>(eo);
        ASSERT_TRUE(engine->scenes().loadNow("playground"));
        loop = std::make_unique<WindowLoop>(*window, *engine, true);
    }
    // The loop was built on references to the window and the engine, so it goes first. Screen's
    // size is global and would otherwise carry over to later tests, so the nominal size is put
    // back.
    void TearDown() override {
        loop.reset();
        engine.reset();
        window.reset();
        Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
    }

    // Events pushed before the call are handled by the first pump, ahead of the first frame. The
    // step is a fixed 1/60 s, whatever the clock says. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(loop->pump());
            loop->frame(1.0 / 60);
        }
        int w = 0, h = 0;
        ASSERT_TRUE(window->readPixels(rgb, w, h));
    }
    static void push(Uint32 type, SDL_WindowEventID event = SDL_WINDOWEVENT_NONE) {
        SDL_Event e{};
        e.type = type;
        e.window.event = static_cast<Uint8>(event);
        SDL_PushEvent(&e);
    }
    // Queues the key's down and up together, as one full press. Only the scancode is filled in;
    // the key symbol stays zero.
    static void press(SDL_Scancode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = key;
            SDL_PushEvent(&e);
        }
    }
    // Pixels of the last picture within the rectangle that are near white (text) and near black (a panel).
    std::pair<int, int> whiteAndDark(int x0, int y0, int x1, int y1) const {
        int white = 0, dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Three bytes a pixel in rows of 1280, so the picture must be 1280 wide. For x =
                // 10, y = 2 the offset is (2 * 1280 + 10) * 3 = 7710. The right and lower bounds
                // are exclusive.
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3];
                white += p[0] > 230 && p[1] > 230 && p[2] > 230;
                dark += p[0] < 90 && p[1] < 90 && p[2] < 90;
            }
        return {white, dark};
    }
};

// Below the pause button at the right edge, clear of the health number and the clock.
TEST_F(WindowLoopFixture, f3_shows_and_hides_the_frame_statistics_at_the_right_edge_below_the_pause_button) {
    frames(40);
    // No near-white pixel may be here beforehand, so the ones counted after the key press can only
    // come from the statistics.
    EXPECT_EQ(0, whiteAndDark(1080, 112, 1280, 212).first);
    const auto corner = whiteAndDark(0, 0, 200, 100);
    press(SDL_SCANCODE_F3);
    frames(40);
    const auto [white, dark] = whiteAndDark(1080, 112, 1280, 212);
    EXPECT_GT(white, 100) << "the figures";
    EXPECT_GT(dark, 2000) << "their panel";
    EXPECT_EQ(corner, whiteAndDark(0, 0, 200, 100)) << "the health number's corner as it was";
    press(SDL_SCANCODE_F3);
    frames(2);
    EXPECT_EQ(0, whiteAndDark(1080, 112, 1280, 212).first);
}

TEST_F(WindowLoopFixture, losing_the_focus_stands_the_world_still_and_says_so_until_it_comes_back) {
    frames(5);
    // The HUD's own labels may lie in the band; the notice adds its words to them.
    const int hud = whiteAndDark(0, 300, 1280, 420).first;
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_TRUE(loop->paused());
    // Taken after the pump that handled the focus loss, so the three frames that follow must draw
    // without moving the count.
    const long frame = Time::frameCount;
    frames(3);
    EXPECT_EQ(frame, Time::frameCount) << "no frame runs while paused";
    const auto [white, dark] = whiteAndDark(0, 300, 1280, 420);
    EXPECT_GT(white, hud + 300) << "the notice's words";
    // The strip is 1280 by 120, or 153600 pixels, so the band must darken about a third of it.
    EXPECT_GT(dark, 50000) << "its band across the middle";
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(1);
    EXPECT_FALSE(loop->paused());
    // Exactly one frame more: the frames spent paused are not made up afterwards.
    EXPECT_EQ(frame + 1, Time::frameCount);
    EXPECT_EQ(hud, whiteAndDark(0, 300, 1280, 420).first);
}

TEST_F(WindowLoopFixture, a_still_picture_shows_its_notice_and_steps_nothing) {
    frames(2);
    const long frame = Time::frameCount;
    loop->still("End of the demo");
    int w = 0, h = 0;
    // Read directly, because frames() would run the loop again and draw over the still picture.
    ASSERT_TRUE(window->readPixels(rgb, w, h));
    EXPECT_EQ(frame, Time::frameCount);
    EXPECT_GT(whiteAndDark(0, 300, 1280, 420).first, 100) << "the notice's words";
}

TEST_F(WindowLoopFixture, escape_closes_the_window_only_where_it_was_asked_to) {
    press(SDL_SCANCODE_ESCAPE);
    // A true result from pump means carry on, false means quit. Here the loop still has its
    // default setting.
    EXPECT_TRUE(loop->pump()) << "a game's Escape is the game's";
    loop->setEscapeQuits(true);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(loop->pump()) << "a watched demo's Escape quits";
}

}  // namespace
