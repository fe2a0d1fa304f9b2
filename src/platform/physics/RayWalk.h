#pragma once
// Internal to src/platform/physics: a ray through the broadphase's trees as btCollisionWorld::rayTest
// walks it, with the same answers, but cheaper in two ways. Boxes that begin beyond the nearest hit
// found so far are passed over (a crowd between the ray and its end costs only up to the first one
// met). And the shapes that Bullet would meet through its convex cast (GJK), which costs the better part
// of a microsecond each, are answered directly where that can be done exactly: a box met on one of its
// flat faces, and capsules and spheres. Near a box's edge, where Bullet rounds a box by its collision
// margin, and for every other shape, Bullet's own test runs. A ray that starts inside a capsule or
// sphere reports nothing of it (the queries drop such a hit anyway).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace stin {

void walkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace stin
