#pragma once
// The underwater view: on the camera object, whose small trigger sphere meets the water's visual volumes
// (physics layer 4); the picture loses its colour one frame after the camera goes under and regains it
// one frame after it comes up.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace stin {

class DesaturationEffect;
class SphereCollider;

class UnderWaterFX final : public Component {
    STIN_COMPONENT(UnderWaterFX)
    static void describe(TypeBuilder<UnderWaterFX>& t);

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<DesaturationEffect> gE;
    Ref<SphereCollider> sC;

    static constexpr int kWaterLayer = 4;

private:
    Routine tintNextFrame(bool on);
};

}  // namespace stin
