#pragma once
#include "platform/core/Component.h"

namespace stin {

class Toggle;

// Toggles whose group field names this component: at most one of them is on.
class ToggleGroup final : public Component {
    STIN_COMPONENT(ToggleGroup)
public:
    static void describe(TypeBuilder<ToggleGroup>& t);
    bool allowSwitchOff = false;
    // The enabled toggle of the group that is on, if any.
    Toggle* activeToggle() const;
};

}  // namespace stin
