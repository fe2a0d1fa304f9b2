#pragma once
// The layout of a shop carousel as the scene lays it out: a ring of items or a row of them. The
// carousel reads it when it starts and then switches it off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace stin {

class Camera;

enum class SelectorType { Circular = 0, Linear = 1 };

class SelectorEditor final : public Component {
    STIN_COMPONENT(SelectorEditor)
    static void describe(TypeBuilder<SelectorEditor>& t);

    SelectorType Type = SelectorType::Circular;
    float Radius = 1.0f;
    Vector3 LinearVector{1, 0, 0};
    std::vector<Ref<GameObject>> Items;
    Ref<Camera> MenuCamera;
};

}  // namespace stin
