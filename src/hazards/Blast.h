#pragma once
// What the explosions and pushes share: the colliders they reach and the push they give.
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace stin {

class Collider;
class Rigidbody;

namespace Blast {

// Each push is lifted as from a centre this far below the real one.
inline constexpr float kUpwardsModifier = 3.0f;

// Every collider within the radius, trigger volumes included, held so that one a receiver removes
// further down the list reads as gone.
std::vector<Ref<Collider>> reached(const Vector3& centre, float radius);
// A push away from the centre for one physics step, fading to nothing at the radius.
void push(Rigidbody& body, float strength, const Vector3& centre, float radius);

}  // namespace Blast

}  // namespace stin
