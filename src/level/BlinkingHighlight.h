#pragma once
// What a hint's blinking looks like: while the object's animator is on with "Blikat" set, its image
// flashes twice a second; otherwise the image shows as the scene set it.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace stin {

class BlinkingHighlight final : public Component {
    STIN_COMPONENT(BlinkingHighlight)
    static void describe(TypeBuilder<BlinkingHighlight>& t);

    void start() override;
    void update() override;

    bool blinking = false;  // read-only: flashing this frame

private:
    Color m_rest;
};

}  // namespace stin
