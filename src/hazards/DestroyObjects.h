#pragma once
// Timed removal of other objects: each of the list goes deadTime seconds after this one is made.
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class DestroyObjects final : public Component {
    STIN_COMPONENT(DestroyObjects)
public:
    static void describe(TypeBuilder<DestroyObjects>& t);

    void awake() override;

    float deadTime = 0.0f;
    std::vector<Ref<GameObject>> Objects;
};

}  // namespace stin
