/*
 * Turns a collider's data and its object's scale into a Bullet shape, and measures such shapes
 * afterwards. buildShape rejects non-finite input, then picks the shape by the collider's kind;
 * meshes go on to buildMesh. A mesh shape reads its vertices and indices in place from the
 * ColliderRecord, so the record must outlive the shape and keep those buffers unchanged. The
 * volume and containment functions take their dimensions from the finished shape, so scale and
 * minimum sizes are already in them.
 */
#include "platform/physics/ShapeFactory.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SphereCollider.h"

namespace stin {

namespace {

// Flat boxes and thin capsules are fine; sizes of exactly 0 would give Bullet nothing to work with.
constexpr float kMinExtent = 0.0005f;

// False for infinities as well as for NaN, so the "not a number" messages below cover both.
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Only logs; the caller returns null itself right after.
void fault(const Collider& c, const std::string& what) {
    Log::error(c.type().name() + " on \"" + c.gameObject().name() + "\": " + what + "; it collides with nothing");
}

// Checks everything before handing pointers to Bullet, which does not check indices against the
// vertex count. A mesh with no triangles gives null without an error line.
std::unique_ptr<btCollisionShape> buildMesh(const MeshCollider& m, const Vector3& scale, ColliderRecord& r) {
    const auto& vertices = m.vertices();
    const auto& triangles = m.triangles();
    if (triangles.empty()) return nullptr;
    if (triangles.size() % 3 != 0) {
        fault(m, std::to_string(triangles.size()) + " triangle indices is not a whole number of triangles");
        return nullptr;
    }
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            fault(m, "triangle index " + std::to_string(i) + " is outside its " + std::to_string(vertices.size()) +
                         " vertices");
            return nullptr;
        }
    // The scale is baked into the vertices, so the shape needs no scaling of its own, but a new
    // scale needs a new build. Two vertices become six numbers: x, y, z, x, y, z.
    r.meshVertices.clear();
    r.meshVertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        if (!finite(v)) {
            fault(m, "a vertex is not a number");
            return nullptr;
        }
        Vector3 s = Vector3::scale(v, scale);
        r.meshVertices.insert(r.meshVertices.end(), {s.x, s.y, s.z});
    }
    r.meshIndices = triangles;
    // Bullet keeps these pointers and copies nothing, so both vectors must be complete by now: a
    // later insertion could move their storage. Six indices make two triangles, each a stride of
    // three ints apart.
    r.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), r.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()), r.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    // The constructor builds its bounding tree from the vertices at once; `true` asks for the
    // compressed form of that tree.
    return std::make_unique<btBvhTriangleMeshShape>(r.meshInterface.get(), true);
}

}  // namespace

// The old mesh interface goes first, so a mesh shape built earlier from the same record must no
// longer be in use when this is called.
std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const Vector3& scale, ColliderRecord& r) {
    r.meshInterface.reset();
    if (!finite(scale) || !finite(c.center())) {
        fault(c, "its centre or its object's scale is not a number");
        return nullptr;
    }
    switch (c.shape()) {
        case Collider::Shape::Box: {
            Vector3 h = static_cast<const BoxCollider&>(c).scaledHalfExtents(scale);
            // The comma runs fault, which returns nothing, and then yields the null that is
            // returned.
            if (!finite(h)) return fault(c, "its size is not a number"), nullptr;
            // Bullet takes half extents too. Half extents of (1, 0, 1) become (1, 0.0005, 1), a
            // thin but usable plate.
            return std::make_unique<btBoxShape>(
                btVector3(std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)));
        }
        case Collider::Shape::Sphere: {
            float radius = static_cast<const SphereCollider&>(c).scaledRadius(scale);
            if (!std::isfinite(radius)) return fault(c, "its radius is not a number"), nullptr;
            return std::make_unique<btSphereShape>(std::max(radius, kMinExtent));
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            float radius, halfLength;
            capsule.scaled(scale, radius, halfLength);
            if (!std::isfinite(radius) || !std::isfinite(halfLength))
                return fault(c, "its radius or height is not a number"), nullptr;
            // Only the radius needs a minimum: a capsule with no straight part is still a sphere.
            // Bullet's height is the distance between the centres of the two caps, hence twice
            // halfLength.
            radius = std::max(radius, kMinExtent);
            switch (capsule.direction()) {
                case 0: return std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfLength);
                case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfLength);
                default: return std::make_unique<btCapsuleShape>(radius, 2.0f * halfLength);
            }
        }
        case Collider::Shape::Mesh:
            return buildMesh(static_cast<const MeshCollider&>(c), scale, r);
    }
    return nullptr;
}

// A triangle mesh gets 0 and so has no weight in a volume-weighted centre.
float shapeVolume(const btCollisionShape& shape) {
    constexpr float kPi = 3.14159265f;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores a box shrunk by its collision margin; this call adds the margin back.
            // Half extents (1, 2, 3) give 48.
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            float r = c.getRadius();
            // A cylinder plus the two caps, which make one sphere: radius 1 and half height 0.5
            // give about 7.33.
            return kPi * r * r * (2.0f * c.getHalfHeight() + 4.0f / 3.0f * r);
        }
        default:
            return 0.0f;
    }
}

// invXform inverts the rotation by transposing it, so `pose` must hold rotation and translation
// only.
bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    return shapeContainsLocal(shape, pose.invXform(point));
}

// The comparisons are strict: a point exactly on the surface is outside.
bool shapeContainsLocal(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() < r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            int up = c.getUpAxis();
            btVector3 q = p;
            // Leaves the offset from the nearest point of the axis segment. With half height 1 and
            // radius 0.5, a point 1.3 up the axis leaves 0.3 and is inside.
            q[up] -= btClamped(p[up], -c.getHalfHeight(), c.getHalfHeight());
            return q.length2() < c.getRadius() * c.getRadius();
        }
        default:
            return false;
    }
}

}  // namespace stin
