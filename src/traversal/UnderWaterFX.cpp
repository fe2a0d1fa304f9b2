/*
 * Switches a desaturation effect on while a small trigger sphere on the same object touches
 * something on the water layer, and off when it leaves. Both trigger events go through one routine
 * that acts a frame later.
 */
#include "traversal/UnderWaterFX.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/DesaturationEffect.h"

namespace stin {

namespace {
constexpr float kEyeRadius = 0.2f;
}  // namespace

void UnderWaterFX::describe(TypeBuilder<UnderWaterFX>& t) { STIN_FIELDS(t, gE, sC); }

void UnderWaterFX::awake() {
    gE = getComponent<DesaturationEffect>();
    if (gE) gE->setEnabled(false);
    sC = getComponent<SphereCollider>();
    if (sC) {
        sC->setRadius(kEyeRadius);
        sC->setIsTrigger(true);
    }
    // Kinematic, so forces do not move the sphere away from its object.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->setIsKinematic(true);
    gameObject().setLayer(kWaterLayer);
}

void UnderWaterFX::onTriggerEnter(Collider& other) {
    if (other.gameObject().layer() == kWaterLayer) startRoutine(tintNextFrame(true));
}

void UnderWaterFX::onTriggerExit(Collider& other) {
    if (other.gameObject().layer() == kWaterLayer) startRoutine(tintNextFrame(false));
}

Routine UnderWaterFX::tintNextFrame(bool on) {
    co_await nextFrame();
    // Does nothing if the effect is missing or already in the wanted state, so repeated events are
    // harmless.
    if (gE && gE->enabled() != on) gE->setEnabled(on);
}

STIN_REGISTER_COMPONENT(UnderWaterFX)

}  // namespace stin
