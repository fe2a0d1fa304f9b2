#pragma once
// Internal to the window: SDL's events as our WindowEvent values, apart from Window.cpp so that tests can
// feed it synthetic SDL events without a display or a device.
#include <SDL.h>

#include "platform/render/Window.h"

namespace stin {

// The window's size in SDL's screen coordinates (mouse positions) and in drawable pixels (ours).
struct EventScale {
    float windowWidth = 1, windowHeight = 1;
    float drawableWidth = 1, drawableHeight = 1;
};

// False for events the game does not use. Gamepads being plugged in or out are the window's business
// (it opens and closes them); the rest is translated here.
bool translateEvent(const SDL_Event& e, const EventScale& scale, WindowEvent& out);

}  // namespace stin
