#pragma once
#include "platform/core/Transform.h"

namespace stin {

class BaseState;

// One attack, as an attack state hands it to its receiver.
struct AttackData {
    Ref<Transform> target;  // may be empty
    float damage = 0.0f;
    Ref<BaseState> attackState;
};

}  // namespace stin
