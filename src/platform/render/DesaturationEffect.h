#pragma once
#include "platform/core/Component.h"

namespace stin {

// An image effect on a camera's object: while enabled, that camera's picture loses its colour by
// `amount` (0 none, 1 grey).
class DesaturationEffect final : public Component {
    STIN_COMPONENT(DesaturationEffect)
public:
    static void describe(TypeBuilder<DesaturationEffect>& t);
    float amount = 1.0f;
};

}  // namespace stin
