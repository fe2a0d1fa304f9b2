/*
 * Runs the blast as one routine begun in start: damage, push, effect, then delayed removal. The
 * colliders are gathered a second time for the push, so it acts on what is in range once the
 * damage messages have gone out.
 */
#include "hazards/ExplosionDamage.h"

#include "hazards/Blast.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace stin {

void ExplosionDamage::describe(TypeBuilder<ExplosionDamage>& t) {
    STIN_FIELDS(t, explosionRadius, explosionPower, explosionDamage, explosionTimeout, hit, player1, isRemote);
    t.range("explosionRadius", FieldRange::atLeast(0));
}

void ExplosionDamage::start() { startRoutine(explode()); }

float ExplosionDamage::damageAt(float distance) const {
    // A radius of 0 reaches only what touches the centre, with all of the damage.
    const float f = explosionRadius > 0.0f ? Mathf::clamp01(distance / explosionRadius) : 0.0f;
    // With radius 5 and damage 100, a distance of 2 gives f = 0.4 and 60 damage; at 5 or more the
    // clamp makes it 0, never negative.
    return (1.0f - f) * explosionDamage;
}

Routine ExplosionDamage::explode() {
    const Vector3 p = transform().position();
    for (const Ref<Collider>& ref : Blast::reached(p, explosionRadius)) {
        Collider* c = ref.get();
        // isRemote holds back only the damage; the push, the effect and the removal still take
        // place.
        if (!c || isRemote) continue;
        const float d = Vector3::distance(p, c->closestPointOnBounds(p));
        c->gameObject().sendMessageUpwards("ApplyDamage", damageAt(d));
    }
    for (const Ref<Collider>& ref : Blast::reached(p, explosionRadius))
        if (Rigidbody* body = ref ? ref->attachedRigidbody() : nullptr)
            Blast::push(*body, explosionPower, p, explosionRadius);
    if (ParticleSystem* effect = getComponent<ParticleSystem>()) {
        effect->play();
        // Only an object with an effect waits here, so with the default timeout it goes after 0.5
        // + 2 = 2.5 seconds, and one without an effect after 2.
        co_await wait(kEffectSeconds);
        // The object may have lost its effect while it waited.
        if (ParticleSystem* still = getComponent<ParticleSystem>()) still->stop();
    }
    World::current().destroy(&gameObject(), explosionTimeout);
}

STIN_REGISTER_COMPONENT(ExplosionDamage)

}  // namespace stin
