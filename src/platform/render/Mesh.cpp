/*
 * Keeps a mesh's vertex arrays and generates the built-in shapes. Each accepted edit ends in
 * touch(), which stamps the mesh with a fresh number from a shared counter, so a reader can
 * compare versions to notice it. Triangles are checked against the vertices present at that
 * moment, which is why vertices go in first. The shapes are collected in a Builder, which turns
 * the faces the right way and fills a Mesh in that same order.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace stin {

namespace {
// One counter serves all meshes, so a new mesh at a freed mesh's address does not repeat its
// version once edited. It starts at 1 because 0 means never edited.
std::uint64_t g_nextVersion = 1;
}

void Mesh::touch() { m_version = g_nextVersion++; }

void Mesh::clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    m_uv.clear();
    m_triangles.clear();
    m_bounds = Bounds();
    touch();
}

void Mesh::setVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    recalculateBounds();
    touch();
}

void Mesh::setNormals(std::vector<Vector3> n) {
    m_normals = std::move(n);
    touch();
}

void Mesh::setColors(std::vector<Color> c) {
    m_colors = std::move(c);
    touch();
}

void Mesh::setUV(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    touch();
}

bool Mesh::setTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::error("Mesh " + m_name + ": the triangle list length " + std::to_string(t.size()) + " is not a multiple of 3");
        return false;
    }
    // The whole list is checked before it is stored, so a refused one leaves the old triangles and
    // version as they were. With 4 vertices, index 3 passes and 4 is refused.
    for (int i : t)
        if (i < 0 || i >= vertexCount()) {
            Log::error("Mesh " + m_name + ": a triangle indexes vertex " + std::to_string(i) + " of " +
                       std::to_string(vertexCount()));
            return false;
        }
    m_triangles = std::move(t);
    touch();
    return true;
}

void Mesh::recalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const Vector3& v : m_vertices) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    m_bounds = Bounds::fromMinMax(lo, hi);
}

// Clockwise front faces: the face normal of (a, b, c) is cross(b − a, c − a).
void Mesh::recalculateNormals() {
    std::vector<Vector3> n(m_vertices.size());
    for (std::size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        int a = m_triangles[t], b = m_triangles[t + 1], c = m_triangles[t + 2];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces weigh more in the normal of a shared corner.
        Vector3 f = Vector3::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (Vector3& v : n) v.normalize();
    m_normals = std::move(n);
    touch();
}

namespace {

struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<int>(v.size()) - 1;
    }
    // Orders the corners so the face is front-facing from the side its normals point to.
    void triangle(int a, int b, int c) {
        // f points against the summed normals when the corners run the wrong way round, and
        // swapping b and c flips it. A face without area gives 0 and keeps its order.
        Vector3 f = Vector3::cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::dot(f, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder is good for one mesh.
    std::shared_ptr<const Mesh> done(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setTriangles(std::move(t));
        return m;
    }
};

std::shared_ptr<const Mesh> box() {
    Builder b;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            // For the top face, a = 1 and s = 1 give n up, u forward and w right. The opposite
            // face uses the same u and w, so its corners run the wrong way round and rely on
            // triangle() to turn them.
            Vector3 n = axes[a] * s, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
            int i[4];
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k)
                i[k] = b.add((n + u * corners[k][0] + w * corners[k][1]) * 0.5f, n,
                             {(corners[k][0] + 1) * 0.5f, (corners[k][1] + 1) * 0.5f});
            b.quad(i[0], i[1], i[2], i[3]);
        }
    return b.done("Box");
}

// A sphere of `radius` whose upper half is lifted by `lift` and lower half lowered by it (a capsule).
std::shared_ptr<const Mesh> roundBody(const char* name, float radius, float lift) {
    Builder b;
    const int seg = 24, rings = 16;  // rings must be even: the equator splits the halves
    struct Row {
        float phi, offset;
    };
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * static_cast<float>(r) / rings;  // 0 at the top
        // With 16 rings the equator is row 8. The capsule gets it at offset 0.5 and again at −0.5,
        // making 18 rows; the sphere has 17.
        if (r == rings / 2 && lift > 0.0f) rows.push_back({phi, lift});  // the equator twice, for the straight part
        rows.push_back({phi, r < rings / 2 ? lift : -lift});
    }
    const float height = 2.0f * (radius + lift);
    for (const Row& row : rows) {
        float y = std::cos(row.phi), ring = std::sin(row.phi);
        // The last column repeats the first one's positions with a texture u of 1 instead of 0;
        // without it the last strip would run the texture backwards.
        for (int s = 0; s <= seg; ++s) {
            float th = 2.0f * Mathf::PI * static_cast<float>(s) / seg;
            Vector3 n{ring * std::sin(th), y, ring * std::cos(th)};
            Vector3 p = n * radius + Vector3(0, row.offset, 0);
            b.add(p, n, {static_cast<float>(s) / seg, 0.5f + p.y / height});
        }
    }
    const int rowCount = static_cast<int>(rows.size());
    auto at = [&](int r, int s) { return r * (seg + 1) + s; };
    for (int r = 0; r + 1 < rowCount; ++r)
        for (int s = 0; s < seg; ++s) {
            // The first and last rows are poles, where all corners coincide. A triangle with two
            // corners there would have no area, so cells touching a pole get one triangle instead
            // of two.
            if (r > 0) b.triangle(at(r, s), at(r + 1, s), at(r, s + 1));
            if (r + 1 < rowCount - 1) b.triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    return b.done(name);
}

std::shared_ptr<const Mesh> cylinder() {
    Builder b;
    const int seg = 24;
    for (int s = 0; s <= seg; ++s) {
        float th = 2.0f * Mathf::PI * static_cast<float>(s) / seg;
        Vector3 n{std::sin(th), 0, std::cos(th)};
        b.add(n * 0.5f + Vector3(0, 1, 0), n, {static_cast<float>(s) / seg, 1});
        b.add(n * 0.5f - Vector3(0, 1, 0), n, {static_cast<float>(s) / seg, 0});
    }
    // Column s holds its top corner at 2s and its bottom one at 2s + 1. The first quad is 0, 1, 3,
    // 2, which follows the outline as quad() needs.
    for (int s = 0; s < seg; ++s) b.quad(2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
    for (float y : {1.0f, -1.0f}) {
        Vector3 n(0, y, 0);
        int centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(b.v.size());
        for (int s = 0; s <= seg; ++s) {
            float th = 2.0f * Mathf::PI * static_cast<float>(s) / seg;
            b.add({0.5f * std::sin(th), y, 0.5f * std::cos(th)}, n, {0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
        }
        for (int s = 0; s < seg; ++s) b.triangle(centre, first + s, first + s + 1);
    }
    return b.done("Cylinder");
}

std::shared_ptr<const Mesh> flat(const char* name, const Vector3& u, const Vector3& w, const Vector3& n) {
    Builder b;
    int i0 = b.add(-u - w, n, {0, 0}), i1 = b.add(u - w, n, {1, 0}), i2 = b.add(u + w, n, {1, 1}),
        i3 = b.add(-u + w, n, {0, 1});
    b.quad(i0, i1, i2, i3);
    return b.done(name);
}

}  // namespace

bool Mesh::isBuiltinName(std::string_view name) {
    return name == "Box" || name == "Sphere" || name == "Capsule" || name == "Cylinder" || name == "Plane" ||
           name == "Quad";
}

std::shared_ptr<const Mesh> Mesh::builtin(std::string_view name) {
    // Built on the first call and shared by later ones. The names must match those in
    // isBuiltinName, which answers without building a shape.
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes = {
        {"Box", box()},
        {"Sphere", roundBody("Sphere", 0.5f, 0.0f)},
        {"Capsule", roundBody("Capsule", 0.5f, 0.5f)},
        {"Cylinder", cylinder()},
        {"Plane", flat("Plane", {5, 0, 0}, {0, 0, 5}, Vector3::up())},
        {"Quad", flat("Quad", {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back())},
    };
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

}  // namespace stin
