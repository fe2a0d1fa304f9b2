/*
 * Works once, at start, and goes by colliders rather than bodies, so a body with two colliders in
 * range gets the push twice.
 */
#include "hazards/Destrukce.h"

#include "hazards/Blast.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void Destrukce::describe(TypeBuilder<Destrukce>& t) {
    STIN_FIELDS(t, radius, power);
    t.range("radius", FieldRange::atLeast(0));
}

void Destrukce::start() {
    const Vector3 centre = transform().position();
    for (const Ref<Collider>& ref : Blast::reached(centre, radius)) {
        Collider* c = ref.get();
        // Earlier pushes do not change the list, but an entry can be empty, so it is tested before
        // its tag is read.
        if (!c || c->gameObject().compareTag("MainCamera")) continue;
        if (Rigidbody* body = c->attachedRigidbody()) Blast::push(*body, power, centre, radius);
    }
}

STIN_REGISTER_COMPONENT(Destrukce)

}  // namespace stin
