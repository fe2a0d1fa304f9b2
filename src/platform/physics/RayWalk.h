#pragma once
// Internal to src/platform/physics: a ray through the world as btCollisionWorld::rayTest walks it, but
// a box met on one of its flat faces is answered directly instead of by Bullet's convex cast (GJK),
// which costs the better part of a microsecond per box. Near an edge, where Bullet rounds a box by
// its collision margin, and for every other shape, Bullet's own test runs, so hits stay as they were.
#include <btBulletCollisionCommon.h>

namespace stin {

void walkRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace stin
