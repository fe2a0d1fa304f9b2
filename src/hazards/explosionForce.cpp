/*
 * Carries out the whole blast in start: removal is scheduled, the sound begins, and then each
 * collider in range is sent the damage before its body is pushed. The targets are kept as Refs in
 * colliders and read again after each message, so a receiver may destroy itself without leaving a
 * dangling pointer.
 */
#include "hazards/explosionForce.h"

#include "hazards/Blast.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void explosionForce::describe(TypeBuilder<explosionForce>& t) {
    STIN_FIELDS(t, radius, power, waitTime, damage, myaudio, explodeSounds, Timeoff, explosionPos, colliders);
    t.range("radius", FieldRange::atLeast(0));
}

void explosionForce::start() {
    myaudio = getComponent<AudioSource>();
    if (!Timeoff) World::current().destroy(&gameObject(), waitTime);
    playSound();
    explosionPos = transform().position();
    colliders = Blast::reached(explosionPos, radius);
    for (const Ref<Collider>& ref : colliders) {
        if (Collider* c = ref.get()) c->gameObject().sendMessageUpwards("utok", damage);
        // The receiver may have removed it.
        Collider* c = ref.get();
        Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
        // The hero is spared only the push, since the damage has gone out above. With the defaults
        // the strength is 200 * 85 = 17000.
        if (body && !c->gameObject().compareTag("Player"))
            Blast::push(*body, power * kPowerScale, explosionPos, radius);
    }
}

void explosionForce::playSound() {
    // The first clip is never drawn; the one drawn takes its place, so it is not drawn next time.
    if (!myaudio || explodeSounds.size() < 2) return;
    // With three sounds k is 1 or 2; if 2 is drawn, that sound moves to slot 0 and the former
    // first moves to slot 2.
    const std::size_t k = static_cast<std::size_t>(Random::range(1, static_cast<int>(explodeSounds.size())));
    myaudio->setClipName(explodeSounds[k]);
    // Varies the pitch between 0.9 and 1.0, so repeated blasts differ a little.
    myaudio->pitch = 0.9f + 0.1f * Random::value();
    myaudio->loop = false;
    myaudio->play();
    std::swap(explodeSounds[k], explodeSounds[0]);
}

STIN_REGISTER_COMPONENT(explosionForce)

}  // namespace stin
