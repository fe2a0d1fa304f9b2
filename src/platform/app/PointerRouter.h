#pragma once
// Where a pointer's press goes: the canvas first (a graphic that catches the pointer lies under it), then
// the on-screen controls, which also follow presses that hit nothing so that they can swipe onto the
// look pad; a press that neither takes is the scene's (Input's scene pointer). Motion and the release
// follow the press.
#include <map>

#include "platform/math/Vector3.h"

namespace stin {

class CanvasSystem;
class Input;
class OnScreenControls;

class PointerRouter {
public:
    enum class Taker { Nothing, Canvas, Controls };

    PointerRouter(CanvasSystem& canvas, OnScreenControls& controls, Input& input)
        : m_canvas(canvas), m_controls(controls), m_input(input) {}

    // Positions in screen pixels from the top-left corner.
    Taker down(int pointer, const Vector2& at);
    void move(int pointer, const Vector2& at);
    void up(int pointer, const Vector2& at);
    // The press ends without a click anywhere (the mouse was captured by the game).
    void cancel(int pointer);
    void cancelAll();

private:
    CanvasSystem& m_canvas;
    OnScreenControls& m_controls;
    Input& m_input;
    std::map<int, Taker> m_taken;  // the pointers pressed now, and who has each
};

}  // namespace stin
