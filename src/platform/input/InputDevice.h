#pragma once

namespace stin {

// What the player last played with, for texts that name what to press. A desktop starts on the keyboard.
enum class InputDevice { Keyboard, Touch, Gamepad };

}  // namespace stin
