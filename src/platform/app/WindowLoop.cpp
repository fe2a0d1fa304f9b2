/*
 * Turns the window's events and the elapsed time into engine frames. The caller alternates pump(),
 * which drains the event queue and then settles the pointer capture, with frame() or still(),
 * which set the painter's overlay and have the world drawn. m_paused links the two halves: focus
 * events set and clear it in pump(), and frame() then redraws the world without stepping it.
 */
#include "platform/app/WindowLoop.h"

#include "platform/app/Engine.h"
#include "platform/app/Settings.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasPainter.h"

namespace stin {

namespace {
constexpr const char* kPausedNotice = "Paused while the window is in the background\nClick it to play on";
}  // namespace

WindowLoop::WindowLoop(Window& window, Engine& engine, bool interactive)
    : m_window(window), m_engine(engine), m_interactive(interactive), m_input(engine) {}

bool WindowLoop::pump() {
    WindowEvent e;
    while (m_window.poll(e)) {
        switch (e.type) {
            case WindowEvent::Type::Quit: return false;
            case WindowEvent::Type::Resized: Screen::setSize(e.width, e.height); break;
            case WindowEvent::Type::FocusLost:
                if (m_interactive) pause();
                break;
            case WindowEvent::Type::FocusGained: m_paused = false; break;
            case WindowEvent::Type::KeyDown: {
                // F11 and F3 are compared after the player's bindings are applied, but Escape
                // below is the raw key, so rebinding cannot take away the way out.
                const Key k = m_engine.input().bindings().gameKey(e.key);
                if (k == Key::F11) {
                    // Kept like the page's choice, so the next start opens the same way.
                    PlayerSettings s = m_engine.settings().current();
                    // Toggled from what the window shows, not from the stored setting: a start
                    // option can open it full screen while the setting says otherwise.
                    s.fullscreen = !m_window.fullscreen();
                    m_engine.settings().change(s);
                    m_window.setFullscreen(s.fullscreen);
                }
                if (k == Key::F3) m_showStats = !m_showStats;
                if (e.key == Key::Escape && m_escapeQuits) return false;
                m_input.handle(e, m_window.pointerCaptured());
                break;
            }
            default: m_input.handle(e, m_window.pointerCaptured()); break;
        }
    }
    updateCapture();
    return true;
}

void WindowLoop::frame(double dt) {
    if (m_paused) {
        still("");
        return;
    }
    overlay("");
    // The overlay is set before the world draws, so the statistics on a picture come from the
    // frames before it.
    m_engine.world().frame(dt);
    m_stats.add(dt, m_engine.world().lastFrameCost());
}

void WindowLoop::still(const std::string& notice) {
    // The pause notice wins over the caller's, which is why frame() can pass an empty one.
    overlay(m_paused ? kPausedNotice : notice);
    m_engine.world().redraw();
}

// What the painter lays over the next picture.
void WindowLoop::overlay(const std::string& notice) {
    CanvasPainter* painter = m_engine.painter();
    if (!painter) return;
    painter->notice = notice;
    painter->cornerLines = m_showStats ? m_stats.lines() : std::vector<std::string>();
}

void WindowLoop::updateCapture() {
    if (!m_interactive) return;
    const bool on = m_input.wantsCapture(m_window.focused());
    // Only a change goes further, so pump() can call this each time.
    if (on == m_window.pointerCaptured()) return;
    m_input.captureChanged(on);
    m_window.capturePointer(on);
}

// Losing the focus stops the game where it is: nothing stays pressed, the pointer is given back and
// pending work is saved.
void WindowLoop::pause() {
    m_paused = true;
    m_input.releaseAll();
    m_window.capturePointer(false);
    m_engine.world().flushSystems();
}

}  // namespace stin
