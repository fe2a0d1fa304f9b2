#pragma once
// The window's input events for the engine. Keys go to Input. The mouse, while the game holds it, looks
// around through the look pad and presses "Fire1" and "Fire2"; while it is free it is a pointer for the
// canvas and the on-screen controls, as fingers always are. Gamepads go to GamepadInput. Whether the game
// holds the mouse is PointerCapture's rule, fed with Tab and with clicks into the game.
#include "platform/app/GamepadInput.h"
#include "platform/app/PointerCapture.h"
#include "platform/app/PointerRouter.h"
#include "platform/render/Window.h"

namespace stin {

class Engine;

class WindowInput {
public:
    explicit WindowInput(Engine& engine);

    // Key, mouse, finger and gamepad events; others are ignored. `captured`: the game holds the mouse now.
    void handle(const WindowEvent& e, bool captured);
    // Whether the game should hold the mouse now.
    bool wantsCapture(bool focused) const;
    // The mouse changes hands: what it held in the other mode lets go.
    void captureChanged(bool captured);
    // The focus is lost: nothing stays pressed.
    void releaseAll();

private:
    void mouseButton(const WindowEvent& e, bool down, bool captured);

    Engine& m_engine;
    PointerRouter m_router;
    PointerCapture m_capture;
    GamepadInput m_gamepads;
};

}  // namespace stin
