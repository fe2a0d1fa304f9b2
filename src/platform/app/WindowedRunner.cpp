#include "platform/app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/app/GamepadInput.h"
#include "platform/app/PointerCapture.h"
#include "platform/app/PointerRouter.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMousePointer = 0;

// Canvas pointer ids of fingers: 1 and up, so they never meet the mouse's 0.
int fingerPointer(std::int64_t finger) { return 1 + static_cast<int>(static_cast<std::uint64_t>(finger) % 0x7ffffffe); }

int settingInt(const char* key, int fallback) {
    std::string v = Application::setting(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(n) : fallback;
}

class Loop {
public:
    // A screenshot run goes on without the focus (under Xvfb no window manager gives it) and leaves the
    // mouse alone.
    Loop(Window& window, Engine& engine, bool screenshot)
        : m_window(window),
          m_engine(engine),
          m_interactive(!screenshot),
          m_router(engine.canvas(), engine.onScreenControls()),
          m_gamepads(engine.input(), engine.onScreenControls(), engine.canvas()) {}

    // False when the window was closed.
    bool pump() {
        WindowEvent e;
        while (m_window.poll(e)) {
            switch (e.type) {
                case WindowEvent::Type::Quit: return false;
                case WindowEvent::Type::Resized: Screen::setSize(e.width, e.height); break;
                case WindowEvent::Type::FocusLost:
                    if (m_interactive) pause();
                    break;
                case WindowEvent::Type::FocusGained: m_paused = false; break;
                case WindowEvent::Type::KeyDown:
                case WindowEvent::Type::KeyUp: {
                    bool down = e.type == WindowEvent::Type::KeyDown;
                    if (down && e.key == Key::F11) m_window.toggleFullscreen();
                    if (down && e.key == Key::Tab) m_capture.tab(m_window.pointerCaptured());
                    m_engine.input().reportKey(e.key, down);
                    break;
                }
                case WindowEvent::Type::MouseDown:
                case WindowEvent::Type::MouseUp: mouseButton(e, e.type == WindowEvent::Type::MouseDown); break;
                case WindowEvent::Type::MouseMove:
                    if (m_window.pointerCaptured()) {
                        m_engine.input().reportMouseMotion(e.dx, e.dy);
                        m_engine.onScreenControls().addLookMotion(e.dx, e.dy);
                    } else {
                        m_router.move(kMousePointer, {e.x, e.y});
                    }
                    break;
                case WindowEvent::Type::FingerDown: m_router.down(fingerPointer(e.finger), {e.x, e.y}); break;
                case WindowEvent::Type::FingerMove: m_router.move(fingerPointer(e.finger), {e.x, e.y}); break;
                case WindowEvent::Type::FingerUp: m_router.up(fingerPointer(e.finger), {e.x, e.y}); break;
                case WindowEvent::Type::PadButton:
                case WindowEvent::Type::PadAxis:
                case WindowEvent::Type::PadRemoved: m_gamepads.handle(e); break;
                default: break;
            }
        }
        updateCapture();
        return true;
    }

    bool paused() const { return m_paused; }

private:
    // Captured, the buttons are "Fire1" and "Fire2" (and the middle one's key); free, the left one is a
    // pointer for the canvas and the on-screen controls, and a click that neither takes recaptures.
    void mouseButton(const WindowEvent& e, bool down) {
        if (m_window.pointerCaptured()) {
            m_engine.input().reportKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + e.button), down);
            return;
        }
        if (e.button != 0) return;
        if (!down)
            m_router.up(kMousePointer, {e.x, e.y});
        else if (m_router.down(kMousePointer, {e.x, e.y}) == PointerRouter::Taker::Nothing)
            m_capture.clickedIntoGame();
    }

    void updateCapture() {
        if (!m_interactive) return;
        const bool inLevel = m_engine.world().findWithTag("Player") != nullptr;
        const bool on = m_capture.captured(inLevel, Time::timeScale, m_window.focused());
        if (on == m_window.pointerCaptured()) return;
        // What the mouse held in the other mode lets go.
        m_router.cancel(kMousePointer);
        for (Key k : {Key::Mouse0, Key::Mouse1, Key::Mouse2}) m_engine.input().reportKey(k, false);
        m_window.capturePointer(on);
        m_engine.onScreenControls().faded = on;
    }

    // Losing the focus stops the game where it is: nothing stays pressed, the pointer is given back and
    // pending work is saved.
    void pause() {
        m_paused = true;
        m_engine.input().releaseAll();
        m_router.cancelAll();
        m_gamepads.releaseAll();
        m_engine.onScreenControls().releaseAll();
        m_window.capturePointer(false);
        m_engine.onScreenControls().faded = false;
        m_engine.world().flushSystems();
    }

    Window& m_window;
    Engine& m_engine;
    bool m_interactive;
    bool m_paused = false;
    PointerRouter m_router;
    PointerCapture m_capture;
    GamepadInput m_gamepads;
};

}  // namespace

int runWindowed(const WindowedOptions& o) {
    const bool screenshot = !o.screenshot.empty();
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen && !screenshot;
    wo.vsync = !screenshot && Application::setting("graphics.vsync") != "false";
    std::unique_ptr<Window> window;
    if (Status s = Window::open(wo, window); !s) {
        std::fprintf(stderr, "stin: %s\n", s.message.c_str());
        return 1;
    }
    Screen::setSize(window->width(), window->height());
    int exitCode = 0;
    {
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = !screenshot;
        eo.storePath = !o.storePath.empty() ? o.storePath : screenshot ? std::string() : ProgressStore::defaultPath();
        Engine engine(eo);
        SceneManager& scenes = engine.scenes();
        std::string scene = o.scene;
        if (scene.empty() && !scenes.buildList().empty()) scene = scenes.buildList().front();
        if (Status s = scenes.loadNow(scene); !s) {
            std::fprintf(stderr, "stin: %s\n", s.message.c_str());
            return 2;
        }
        Loop loop(*window, engine, screenshot);
        const int maxFps = screenshot ? 0 : settingInt("graphics.max_fps", 0);
        const auto minFrame = maxFps > 0 ? std::chrono::duration<double>(1.0 / maxFps) : std::chrono::duration<double>(0);
        auto last = Clock::now();
        for (int frame = 1; !engine.world().quitRequested(); ++frame) {
            if (!loop.pump()) break;
            if (loop.paused()) {
                // Nothing runs while the window is in the background; the clock restarts on return.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = Clock::now();
                continue;
            }
            auto now = Clock::now();
            double dt = screenshot ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
            last = now;
            engine.world().frame(dt);
            if (screenshot && frame >= o.frames) {
                std::vector<std::uint8_t> rgb;
                int w = 0, h = 0;
                Status s = window->readPixels(rgb, w, h) ? writePng(o.screenshot, rgb, w, h)
                                                        : Status::fail(o.screenshot + ": cannot read the picture back");
                if (!s) {
                    std::fprintf(stderr, "stin: %s\n", s.message.c_str());
                    exitCode = 1;
                }
                break;
            }
            window->swap();
            if (maxFps > 0) std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(minFrame));
        }
        engine.world().flushSystems();
    }
    return exitCode;
}

}  // namespace stin
