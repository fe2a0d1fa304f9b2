#pragma once
// An object the player can tap: the press pushes it backward and lets it fall.
#include "platform/core/Component.h"

namespace stin {

class Force final : public Component {
    STIN_COMPONENT(Force)
public:
    static void describe(TypeBuilder<Force>&) {}

    static constexpr float kPush = -600.0f;

    void onMouseDown() override;
};

}  // namespace stin
