#pragma once
// Gamepads as the game's controls, beside the keyboard: the left stick moves ("Horizontal", "Vertical"),
// the right stick looks (the look pad), south jumps ("Jump"), west is "Attack" of the touch-control
// layer, and east, north, the shoulders, start and back press the canvas buttons bound to them (the
// HUD binds climb to east, sword and bow to the shoulders, pause to start). Several pads may be plugged
// in; their sticks add up, and one that is unplugged lets go of everything it held.
#include <map>
#include <set>

#include "platform/math/Vector3.h"
#include "platform/render/Window.h"

namespace stin {

class Input;
class OnScreenControls;
class CanvasSystem;

class GamepadInput {
public:
    // Sticks read 0 until pushed this far from the centre, then ramp from 0 at the edge of the dead
    // zone to 1 at full tilt, so a worn stick does not creep and a gentle push still walks.
    static constexpr float kDeadZone = 0.2f;
    static Vector2 applyDeadZone(const Vector2& stick);

    GamepadInput(Input& input, OnScreenControls& controls, CanvasSystem& canvas);

    // PadButton, PadAxis and PadRemoved events; others are ignored.
    void handle(const WindowEvent& e);
    // Focus lost: every button lets go and the sticks rest until they move again.
    void releaseAll();

private:
    struct Pad {
        Vector2 left, right;  // raw, y down as the pad reports it
        std::set<WindowEvent::PadButton> held;
    };
    void button(WindowEvent::PadButton b, bool down);
    void reportSticks();

    Input& m_input;
    OnScreenControls& m_controls;
    CanvasSystem& m_canvas;
    std::map<int, Pad> m_pads;
};

}  // namespace stin
