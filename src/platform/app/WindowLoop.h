#pragma once
// One window's frames around the engine: its events, a frame of the world, the picture. Losing the focus
// pauses: nothing stays pressed, pending work is saved, and the world stands still with a notice on the
// picture until the focus comes back. F11 toggles full screen, F3 the frame statistics.
#include <string>

#include "platform/app/FrameStats.h"
#include "platform/app/WindowInput.h"

namespace stin {

class Engine;
class Window;

class WindowLoop {
public:
    // Not interactive (a screenshot run): it goes on without the focus, which under Xvfb no window manager
    // gives, and leaves the mouse alone.
    WindowLoop(Window& window, Engine& engine, bool interactive);

    // Escape closes the window too (a demo being watched).
    void setEscapeQuits(bool on) { m_escapeQuits = on; }
    // Handles the window's pending events; false once it was closed.
    bool pump();
    bool paused() const { return m_paused; }
    // A frame of dt seconds of real time; while paused, the standing picture with the notice.
    void frame(double dt);
    // The world as it stands, not stepped, with a notice across it (the pause's while paused).
    void still(const std::string& notice);

private:
    void overlay(const std::string& notice);
    void pause();
    void updateCapture();

    Window& m_window;
    Engine& m_engine;
    bool m_interactive;
    bool m_paused = false;
    bool m_showStats = false;
    bool m_escapeQuits = false;
    WindowInput m_input;
    FrameStats m_stats;
};

}  // namespace stin
