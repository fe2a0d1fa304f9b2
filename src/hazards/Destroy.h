#pragma once
// Timed self-removal of effects and debris: the object is destroyed deadTime seconds after it is made.
#include "platform/core/Component.h"

namespace stin {

class Destroy final : public Component {
    STIN_COMPONENT(Destroy)
    static void describe(TypeBuilder<Destroy>& t);

    void awake() override;

    float deadTime = 0.0f;
};

}  // namespace stin
