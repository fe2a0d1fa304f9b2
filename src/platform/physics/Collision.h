#pragma once
// What a collision-begin callback receives. Pointers are valid during the callback only.
#include <vector>

#include "platform/math/Vector3.h"

namespace stin {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          // from the other collider toward this one
    float separation = 0;    // below 0 while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null for a static collider
    Vector3 relativeVelocity;        // the other's velocity minus this one's as the contact began
    Vector3 impulse;                 // total contact impulse on this side in the step the contact began
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

}  // namespace stin
