/*
 * Reacts to the first arrow only: bum is set before the explosion is made, so another arrow
 * arriving before the barrel is gone does nothing. The barrel goes even when no explosion template
 * is named or found.
 */
#include "hazards/vybusnySud.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Resources.h"

namespace stin {

void vybusnySud::describe(TypeBuilder<vybusnySud>& t) { STIN_FIELDS(t, Partikly, bum); }

void vybusnySud::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Arrow") || bum) return;
    bum = true;
    if (!Partikly.empty())
        if (const Prefab* blast = Resources::load(Partikly))
            instantiate(*blast, transform().position() + Vector3::up() * kExplosionHeight, Quaternion::identity());
    World::current().destroy(&gameObject());
}

STIN_REGISTER_COMPONENT(vybusnySud)

}  // namespace stin
