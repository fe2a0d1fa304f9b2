#pragma once
// A blast as the object starts that throws the bodies of its list, wherever they are.
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class Rigidbody;

class Vyhozeni final : public Component {
    STIN_COMPONENT(Vyhozeni)
public:
    static void describe(TypeBuilder<Vyhozeni>& t);

    std::vector<Ref<Rigidbody>> rb;
    float radius = 5.0f;
    float power = 10.0f;

    void start() override;
};

}  // namespace stin
