/*
 * Holds the triangle mesh of a collider and works out its world bounds. Each setter moves the new
 * data in and then calls changed() once.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.property<std::vector<Vector3>>("vertices", [](const MeshCollider& c) { return c.vertices(); },
                                     [](MeshCollider& c, std::vector<Vector3> v) { c.setVertices(std::move(v)); },
                                     true);
    t.property<std::vector<int>>("triangles", [](const MeshCollider& c) { return c.triangles(); },
                                 [](MeshCollider& c, std::vector<int> v) { c.setTriangles(std::move(v)); }, true);
}
STIN_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Both arrays are replaced before the one changed() call, so new vertices are never announced
    // together with the old indices.
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    changed();
}

void MeshCollider::setVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    changed();
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
    m_triangles = std::move(triangles);
    changed();
}

Bounds MeshCollider::bounds() const {
    const Transform& t = transform();
    // An empty mesh gives a box of no size at the collider's centre.
    if (m_vertices.empty()) return {t.transformPoint(center()), {}};
    // Starting from the first vertex keeps the origin out of the box: world x values 5 and 7 give
    // 5 to 7, not 0 to 7. The centre offset is added before the transform, so it turns and scales
    // with the object.
    Vector3 lo = t.transformPoint(m_vertices[0] + center()), hi = lo;
    for (const Vector3& v : m_vertices) {
        Vector3 w = t.transformPoint(v + center());
        lo = Vector3::min(lo, w);
        hi = Vector3::max(hi, w);
    }
    return Bounds::fromMinMax(lo, hi);
}

}  // namespace stin
