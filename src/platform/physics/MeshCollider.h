#pragma once
// A static triangle mesh from data: vertices in the object's local space and three vertex indices per
// triangle. It never joins a body; moving its object moves it like any static collider. Rays do not hit
// the back of a triangle.
#include <vector>

#include "platform/physics/Collider.h"

namespace stin {

class MeshCollider final : public Collider {
    STIN_COMPONENT(MeshCollider)
    static void describe(TypeBuilder<MeshCollider>& t);

    Shape shape() const override { return Shape::Mesh; }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }
    void setMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    void setVertices(std::vector<Vector3> vertices);
    void setTriangles(std::vector<int> triangles);
    Bounds bounds() const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
};

}  // namespace stin
