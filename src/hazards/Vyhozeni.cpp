/*
 * Pushes the listed bodies without a search of the surroundings: the list decides who is
 * considered, radius only how the push fades.
 */
#include "hazards/Vyhozeni.h"

#include "hazards/Blast.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void Vyhozeni::describe(TypeBuilder<Vyhozeni>& t) {
    STIN_FIELDS(t, rb, radius, power);
    t.range("radius", FieldRange::atLeast(0));
}

void Vyhozeni::start() {
    const Vector3 centre = transform().position();
    for (const Ref<Rigidbody>& body : rb)
        if (body) Blast::push(*body, power, centre, radius);
}

STIN_REGISTER_COMPONENT(Vyhozeni)

}  // namespace stin
