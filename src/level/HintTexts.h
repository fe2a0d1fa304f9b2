#pragma once
// The tutorial hints' texts by the name of the trigger's object, worded for the device the player uses:
// the touch buttons, the keys, or the gamepad's buttons. Empty for a name without a hint.
#include <string>
#include <string_view>

#include "platform/input/InputDevice.h"

namespace stin {

std::string hintText(std::string_view triggerName, InputDevice device);

}  // namespace stin
