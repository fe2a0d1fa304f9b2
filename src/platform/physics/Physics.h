#pragma once
// Queries and settings of the running physics world. Queries see the world as of the last fixed step
// plus colliders and bodies added since; call syncTransforms() first to see transforms moved by code
// since the step. They never report trigger colliders (overlapSphere can be asked to), nor a collider
// that the ray or swept shape starts inside. Directions need not be unit length.
// A ray or sweep given its caster passes over the caster's own colliders before testing any shape:
// those on its object, and every collider of the body it belongs to (the body on it or above it).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace stin {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;       // of the surface hit, facing the query
    float distance = 0;   // from the origin along the direction
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the hit collider's body, if any
    Transform* transform() const;  // the hit collider's transform
};

enum class QueryTriggers { Ignore, Collide };

namespace Physics {

inline constexpr Vector3 gravity{0.0f, -9.81f, 0.0f};
// Every layer but 2, the layer that ray casts ignore unless a mask names it.
inline constexpr LayerMask defaultRaycastLayers{~(1 << 2)};

bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
             LayerMask mask = defaultRaycastLayers, const GameObject* caster = nullptr);
bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             LayerMask mask = defaultRaycastLayers, const GameObject* caster = nullptr);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                                   LayerMask mask = defaultRaycastLayers, const GameObject* caster = nullptr);
// The nearest hits that fit into `results`; returns how many were written.
int raycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = Mathf::Infinity, LayerMask mask = defaultRaycastLayers,
                    const GameObject* caster = nullptr);

bool linecast(const Vector3& start, const Vector3& end, LayerMask mask = defaultRaycastLayers,
              const GameObject* caster = nullptr);
bool linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask = defaultRaycastLayers,
              const GameObject* caster = nullptr);

// A sphere swept from origin along direction; the hit point is on the surface of the collider hit.
bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, LayerMask mask = defaultRaycastLayers,
                const GameObject* caster = nullptr);
std::vector<RaycastHit> sphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                      float maxDistance = Mathf::Infinity, LayerMask mask = defaultRaycastLayers,
                                      const GameObject* caster = nullptr);
// A capsule whose cap centres are point1 and point2, swept along direction.
bool capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity, LayerMask mask = defaultRaycastLayers,
                 const GameObject* caster = nullptr);
std::vector<RaycastHit> capsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                       const Vector3& direction, float maxDistance = Mathf::Infinity,
                                       LayerMask mask = defaultRaycastLayers, const GameObject* caster = nullptr);

// Every collider that overlaps the sphere.
std::vector<Collider*> overlapSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::all(),
                                     QueryTriggers triggers = QueryTriggers::Ignore);
// Every collider that overlaps the capsule whose cap centres are point1 and point2.
std::vector<Collider*> overlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                      LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore);

// The collision table: whether objects on layers a and b touch at all (contacts and trigger events).
// Every pair collides until switched off.
void ignoreLayerCollision(int a, int b, bool ignore = true);
bool getIgnoreLayerCollision(int a, int b);

// Pushes transforms moved by code since the last step into the world (each step does this itself).
void syncTransforms();

// Moves on whenever what the queries see may have changed: a step, a sync, a collider or body built,
// changed or removed. Equal queries with no change between them give equal answers, so an answer may
// be kept while this stays the same.
std::uint64_t revision();
// Rays and line casts made since the program started, for benchmarks and tests to count repeated work.
std::uint64_t raysCast();

}  // namespace Physics

}  // namespace stin
