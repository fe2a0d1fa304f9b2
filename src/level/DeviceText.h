#pragma once
// A label worded for the device the player uses: the scene gives one text per device and the label
// shows the one in use, changing when the player picks up another device.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class DeviceText final : public Component {
    STIN_COMPONENT(DeviceText)
    static void describe(TypeBuilder<DeviceText>& t);

    void onEnable() override;
    void update() override;

    std::string keyboard, touch, gamepad;

private:
    void show();
};

}  // namespace stin
