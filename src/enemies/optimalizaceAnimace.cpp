/*
 * start looks up the components and the hero once, then has Check called by name, first after one
 * second and then every second. Each Check makes a single on/off decision from the distance and
 * writes it to this object, to child and to the level directly below child.
 */
#include "enemies/optimalizaceAnimace.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void optimalizaceAnimace::describe(TypeBuilder<optimalizaceAnimace>& t) {
    STIN_FIELDS(t, aa, a, Player, Distance, DistanceMax, child);
    t.op("Check", &optimalizaceAnimace::Check);
}
STIN_REGISTER_COMPONENT(optimalizaceAnimace)

void optimalizaceAnimace::start() {
    aa = getComponent<Animator>();
    a = getComponent<Animation>();
    if (GameObject* hero = gameObject().world().findWithTag("Player")) Player = &hero->transform();
    invokeRepeating("Check", 1.0f, 1.0f);
}

void optimalizaceAnimace::Check() {
    // Without a hero there is nothing to measure from.
    if (!Player) return;
    Distance = Vector3::distance(transform().position(), Player->position());
    // Strictly less: with DistanceMax at 50, a hero 49.9 away leaves the animation on and one at
    // exactly 50 turns it off.
    const bool on = Distance < DistanceMax;
    // An Animation takes precedence; the Animator of this object is touched only when there is no
    // Animation.
    if (Animation* player = a.get())
        player->setEnabled(on);
    else if (Animator* animator = aa.get())
        animator->setEnabled(on);
    Transform* c = child.get();
    if (!c) return;
    if (Animator* animator = c->gameObject().getComponent<Animator>()) animator->setEnabled(on);
    for (Transform* grandchild : c->children())
        if (Animator* animator = grandchild->gameObject().getComponent<Animator>()) animator->setEnabled(on);
}

}  // namespace stin
