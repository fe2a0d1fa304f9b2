/*
 * Puts the overlap query and the explosion force behind two functions, so that the blasts which
 * use them share one layer mask, one trigger rule and one upward lift.
 */
#include "hazards/Blast.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace stin::Blast {

std::vector<Ref<Collider>> reached(const Vector3& centre, float radius) {
    std::vector<Ref<Collider>> out;
    for (Collider* c : Physics::overlapSphere(centre, radius, LayerMask::all(), QueryTriggers::Collide))
        out.emplace_back(c);
    return out;
}

void push(Rigidbody& body, float strength, const Vector3& centre, float radius) {
    body.addExplosionForce(strength, centre, radius, kUpwardsModifier, ForceMode::Force);
}

}  // namespace stin::Blast
