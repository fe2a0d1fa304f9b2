#pragma once
// A plain blast as the object starts: every body within the radius is thrown, the camera's excepted.
#include "platform/core/Component.h"

namespace stin {

class Destrukce final : public Component {
    STIN_COMPONENT(Destrukce)
public:
    static void describe(TypeBuilder<Destrukce>& t);

    float radius = 5.0f;
    float power = 10.0f;

    void start() override;
};

}  // namespace stin
