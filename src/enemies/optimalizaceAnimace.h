#pragma once
// On scenery and crowds with animations of their own: their animation plays only within DistanceMax
// of the hero, checked every second.
#include "platform/core/Component.h"

namespace stin {

class Animation;
class Animator;

class optimalizaceAnimace final : public Component {
    STIN_COMPONENT(optimalizaceAnimace)
    static void describe(TypeBuilder<optimalizaceAnimace>& t);

    Ref<Animator> aa;
    Ref<Animation> a;
    Ref<Transform> Player;
    float Distance = 0.0f;
    float DistanceMax = 50.0f;
    Ref<Transform> child;  // its animator and those of its direct children follow too

    void start() override;
    void Check();
};

}  // namespace stin
