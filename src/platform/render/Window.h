#pragma once
// The game's window with its OpenGL 3.3 core context (SDL2 behind it). Events come out as our own
// WindowEvent values; SDL types appear only in Window.cpp and the internal SdlEvents.h that translates them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Key.h"
#include "platform/core/Status.h"

namespace stin {

struct WindowOptions {
    std::string title = "Stin";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

struct WindowEvent {
    enum class Type {
        Quit,
        Resized,      // width, height: the new drawable size
        FocusLost,
        FocusGained,
        KeyDown,      // key (repeats are dropped)
        KeyUp,
        MouseMove,    // x, y in pixels from the top-left corner; dx, dy the motion
        MouseDown,    // button 0 left, 1 right, 2 middle; x, y
        MouseUp,
        FingerDown,   // finger id; x, y in pixels from the top-left corner
        FingerMove,
        FingerUp,
        PadAdded,     // pad: the instance id
        PadRemoved,
        PadButton,    // pad, padButton, down
        PadAxis,      // pad, padAxis, value in -1..1
        Other,
    };
    enum class PadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back, DPadUp, DPadDown, DPadLeft, DPadRight, Other };
    enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

    Type type = Type::Other;
    Key key = Key::Count;
    int button = 0;
    float x = 0, y = 0, dx = 0, dy = 0;
    std::int64_t finger = 0;
    int width = 0, height = 0;
    int pad = 0;
    PadButton padButton = PadButton::Other;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0;
    bool down = false;
};

class Window {
public:
    // Fails when there is no display or no GL 3.3 core context.
    static Status open(const WindowOptions& options, std::unique_ptr<Window>& out);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool poll(WindowEvent& event);
    void swap();

    int width() const;   // drawable pixels
    int height() const;
    bool focused() const { return m_focused; }
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    // Adaptive where the driver has it.
    void setVsync(bool on);
    // Relative mouse mode: the pointer is hidden and held in the window; motion still arrives.
    void capturePointer(bool on);
    bool pointerCaptured() const { return m_captured; }

    // The back buffer as tightly packed RGB rows, top row first.
    bool readPixels(std::vector<std::uint8_t>& rgb, int& width, int& height) const;

    // For the canvas's GL backend: the SDL window and GL context, as opaque pointers.
    void* nativeWindow() const { return m_window; }
    void* glContext() const { return m_context; }

private:
    Window() = default;
    void* m_window = nullptr;
    void* m_context = nullptr;
    bool m_focused = true;
    bool m_captured = false;
    bool m_fullscreen = false;
};

}  // namespace stin
