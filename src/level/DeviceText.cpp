/*
 * Picks one of three texts by the input device in use and writes it to the label on each update.
 */
#include "level/DeviceText.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace stin {

void DeviceText::describe(TypeBuilder<DeviceText>& t) { STIN_FIELDS(t, keyboard, touch, gamepad); }

// Sets the wording on enabling, without waiting for the next update.
void DeviceText::onEnable() { show(); }
void DeviceText::update() { show(); }

void DeviceText::show() {
    Text* label = getComponent<Text>();
    const Input* input = World::current().system<Input>();
    // Without a label or input system the text stays untouched.
    if (!label || !input) return;
    switch (input->deviceInUse()) {
        case InputDevice::Keyboard: label->text = keyboard; break;
        case InputDevice::Touch: label->text = touch; break;
        case InputDevice::Gamepad: label->text = gamepad; break;
    }
}

STIN_REGISTER_COMPONENT(DeviceText)

}  // namespace stin
