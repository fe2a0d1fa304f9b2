#include "platform/app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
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
    // A screenshot run goes on without the focus: under Xvfb no window manager gives it.
    Loop(Window& window, Engine& engine, bool pauseWithoutFocus)
        : m_window(window), m_engine(engine), m_pauseWithoutFocus(pauseWithoutFocus) {}

    // False when the window was closed.
    bool pump() {
        WindowEvent e;
        while (m_window.poll(e)) {
            switch (e.type) {
                case WindowEvent::Type::Quit: return false;
                case WindowEvent::Type::Resized: Screen::setSize(e.width, e.height); break;
                case WindowEvent::Type::FocusLost:
                    if (m_pauseWithoutFocus) pause();
                    break;
                case WindowEvent::Type::FocusGained: m_paused = false; break;
                case WindowEvent::Type::KeyDown:
                case WindowEvent::Type::KeyUp: {
                    bool down = e.type == WindowEvent::Type::KeyDown;
                    if (down && e.key == Key::F11) m_window.toggleFullscreen();
                    m_engine.input().reportKey(e.key, down);
                    break;
                }
                case WindowEvent::Type::MouseDown:
                case WindowEvent::Type::MouseUp: {
                    const bool down = e.type == WindowEvent::Type::MouseDown;
                    m_engine.input().reportKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + e.button), down);
                    if (e.button == 0 && !m_window.pointerCaptured()) {
                        if (down)
                            m_engine.canvas().pointerDown(kMousePointer, {e.x, e.y});
                        else
                            m_engine.canvas().pointerUp(kMousePointer, {e.x, e.y});
                    }
                    break;
                }
                case WindowEvent::Type::MouseMove:
                    if (!m_window.pointerCaptured()) m_engine.canvas().pointerMove(kMousePointer, {e.x, e.y});
                    break;
                case WindowEvent::Type::FingerDown:
                    m_engine.canvas().pointerDown(fingerPointer(e.finger), {e.x, e.y});
                    break;
                case WindowEvent::Type::FingerMove:
                    m_engine.canvas().pointerMove(fingerPointer(e.finger), {e.x, e.y});
                    break;
                case WindowEvent::Type::FingerUp:
                    m_engine.canvas().pointerUp(fingerPointer(e.finger), {e.x, e.y});
                    break;
                case WindowEvent::Type::PadButton: padButton(e.padButton, e.down); break;
                case WindowEvent::Type::PadRemoved:
                    // Unplugged with a button held: nothing may stay pressed.
                    for (auto b : {WindowEvent::PadButton::South, WindowEvent::PadButton::East, WindowEvent::PadButton::North,
                                   WindowEvent::PadButton::LeftShoulder, WindowEvent::PadButton::RightShoulder,
                                   WindowEvent::PadButton::Start, WindowEvent::PadButton::Back})
                        padButton(b, false);
                    break;
                default: break;
            }
        }
        return true;
    }

    bool paused() const { return m_paused; }

private:
    // South is the jump button; the buttons of the HUD (climb, sword, bow, pause) are pressed through
    // the canvas buttons that scenes bind to them.
    void padButton(WindowEvent::PadButton b, bool down) {
        using P = WindowEvent::PadButton;
        switch (b) {
            case P::South: m_engine.input().reportButton("Jump", down); break;
            case P::East: m_engine.canvas().padButton(PadBinding::East, down); break;
            case P::North: m_engine.canvas().padButton(PadBinding::North, down); break;
            case P::LeftShoulder: m_engine.canvas().padButton(PadBinding::LeftShoulder, down); break;
            case P::RightShoulder: m_engine.canvas().padButton(PadBinding::RightShoulder, down); break;
            case P::Start: m_engine.canvas().padButton(PadBinding::Start, down); break;
            case P::Back: m_engine.canvas().padButton(PadBinding::Back, down); break;
            default: break;
        }
    }

    // Losing the focus stops the game where it is: nothing stays pressed, the pointer is given back and
    // pending work is saved.
    void pause() {
        m_paused = true;
        m_engine.input().releaseAll();
        m_window.capturePointer(false);
        m_engine.world().flushSystems();
    }

    Window& m_window;
    Engine& m_engine;
    bool m_pauseWithoutFocus;
    bool m_paused = false;
};

}  // namespace

int runWindowed(const WindowedOptions& o) {
    const bool screenshot = !o.screenshot.empty();
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen && !screenshot;
    wo.vsync = !screenshot && Application::setting("graphics.vsync") != "false";
    std::string error;
    std::unique_ptr<Window> window = Window::open(wo, error);
    if (!window) {
        std::fprintf(stderr, "stin: %s\n", error.c_str());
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
        Loop loop(*window, engine, !screenshot);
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
