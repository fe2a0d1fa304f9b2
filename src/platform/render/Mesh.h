#pragma once
// Triangle meshes: the built-in shapes and meshes that game code builds at run time (vertices, colours,
// texture coordinates, triangles). Front faces wind clockwise seen from outside, in the left-handed frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

namespace stin {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // As engines of this kind expect: set vertices first, then the per-vertex arrays, then triangles.
    // Arrays whose length does not match the vertices are kept but not drawn; triangles that index past
    // the vertices are refused with an error line.
    void clear();
    void setVertices(std::vector<Vector3> v);
    void setNormals(std::vector<Vector3> n);
    void setColors(std::vector<Color> c);
    void setUV(std::vector<Vector2> uv);
    bool setTriangles(std::vector<int> triangles);
    void recalculateNormals();
    void recalculateBounds();

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<int>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    // Local bounds, kept up to date by setVertices.
    const Bounds& bounds() const { return m_bounds; }

    // Changes with every edit, so the GPU copy knows when to upload again.
    std::uint64_t version() const { return m_version; }

    // "Box" (1 m cube), "Sphere" (1 m across), "Capsule" (2 m tall, 0.5 m radius), "Cylinder" (2 m tall,
    // 0.5 m radius), "Plane" (10 × 10 m facing up), "Quad" (1 × 1 m facing −z); null for another name.
    static std::shared_ptr<const Mesh> builtin(std::string_view name);
    static bool isBuiltinName(std::string_view name);

private:
    void touch();
    std::string m_name;
    std::vector<Vector3> m_vertices, m_normals;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    std::uint64_t m_version = 0;
};

}  // namespace stin
