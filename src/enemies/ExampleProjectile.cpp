/*
 * Flies on a single push given at the start and ends on its first accepted contact, trigger or
 * solid, both of which go through explode. The two contact handlers share m_exploded, so one
 * projectile sends its damage and leaves its effect at most once.
 */
#include "enemies/ExampleProjectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"

namespace stin {

void ExampleProjectile::describe(TypeBuilder<ExampleProjectile>& t) { STIN_FIELDS(t, damage, explosionPrefab, hitTag); }
STIN_REGISTER_COMPONENT(ExampleProjectile)

// Pushed at its start, once its body has joined the physics world.
void ExampleProjectile::start() {
    if (Rigidbody* body = getComponent<Rigidbody>()) body->addForce(transform().rotation() * Vector3{0, 0, 1000});
    gameObject().world().destroy(&gameObject(), 10.0f);
}

void ExampleProjectile::onTriggerEnter(Collider& other) {
    if (m_exploded || !other.gameObject().compareTag(hitTag)) return;
    explode();
    other.gameObject().sendMessage("Damage", damage, true);
}

void ExampleProjectile::onCollisionEnter(const Collision&) {
    if (!m_exploded) explode();
}

void ExampleProjectile::explode() {
    // Set first, so that a contact arriving before the object is really gone is ignored.
    // onTriggerEnter still reads damage after this call, so it relies on the object outliving the
    // destroy request.
    m_exploded = true;
    const Vector3 at = transform().position();
    gameObject().world().destroy(&gameObject());
    if (explosionPrefab.empty()) return;
    if (const Prefab* fx = Resources::load(explosionPrefab)) instantiate(*fx, at, Quaternion::identity());
}

}  // namespace stin
