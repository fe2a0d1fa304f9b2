#pragma once
// Internal to src/platform/physics: Bullet shapes for our colliders.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/math/Vector3.h"

namespace stin {

class Collider;
struct ColliderRecord;

// The shape at the object's lossy scale, or null (with one error line) when the collider's data cannot
// make one. A mesh keeps its vertex data in the record.
std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const Vector3& scale, ColliderRecord& r);
// Volume, for the centre of mass of several colliders.
float shapeVolume(const btCollisionShape& shape);
// Whether a world point lies inside a convex shape placed at `pose`; never for a triangle mesh.
bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);
// The same for a point in the shape's own frame.
bool shapeContainsLocal(const btCollisionShape& shape, const btVector3& p);

}  // namespace stin
