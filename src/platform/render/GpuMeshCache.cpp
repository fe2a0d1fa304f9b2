/*
 * Keeps a copy of each drawn mesh in GL buffers and uploads it again when the mesh's version
 * changes. get() looks an entry up by mesh address, and a weak handle in the entry shows whether
 * the mesh there is still the same one. sweep() frees the entries of meshes that are gone and the
 * destructor frees the rest; all three can make GL calls, so the context must be current.
 */
#include "platform/render/GpuMeshCache.h"

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace stin {

namespace {
// Interleaved, 12 floats or 48 bytes a vertex, with the attributes at bytes 0, 12, 24 and 40;
// upload() takes its stride and offsets from this struct.
struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

// Compares ownership, not addresses, so it also tells an expired handle from a new mesh in the
// same memory.
bool sameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, e] : m_entries) release(e);
}

// Zeroing the names makes the next upload() create new objects and a second release() do nothing.
void GpuMeshCache::release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.depthVao) glDeleteVertexArrays(1, &e.depthVao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ebo) glDeleteBuffers(1, &e.ebo);
    e.vao = e.depthVao = e.vbo = e.ebo = 0;
}

const GpuMeshCache::Entry* GpuMeshCache::get(const Renderer& r) {
    const Mesh* m = r.drawnMesh();
    if (!m || m->triangles().empty()) return nullptr;
    auto it = m_entries.find(m);
    // The version alone would accept a new mesh at a freed address that happens to have the same
    // version number.
    if (it != m_entries.end() && it->second.version == m->version() && !it->second.mesh.expired()) return &it->second;
    std::shared_ptr<const Mesh> handle = r.drawnMeshHandle();
    if (!handle) return nullptr;
    Entry& e = m_entries[m];
    // A new mesh at the address of a freed one gets fresh buffers.
    if (!sameOwner(e.mesh, handle)) release(e);
    e.mesh = handle;
    upload(e, *m);
    return &e;
}

void GpuMeshCache::upload(Entry& e, const Mesh& m) {
    const std::size_t n = m.vertices().size();
    // An array is used only if it has one element per vertex: with 4 vertices and 3 normals, all 4
    // get the up vector.
    const bool normals = m.normals().size() == n, colors = m.colors().size() == n, uvs = m.uv().size() == n;
    std::vector<Vertex> vs(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vs[i];
        const Vector3& p = m.vertices()[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        Vector3 nn = normals ? m.normals()[i] : Vector3::up();
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        Color c = colors ? m.colors()[i] : Color::white();
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        Vector2 t = uvs ? m.uv()[i] : Vector2();
        v.uv[0] = t.x, v.uv[1] = t.y;
    }
    std::vector<GLuint> indices(m.triangles().begin(), m.triangles().end());
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // A second vertex array over the same buffers that reads positions only; e.vbo is still
        // bound for its pointer.
        glGenVertexArrays(1, &e.depthVao);
        glBindVertexArray(e.depthVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glBindVertexArray(e.vao);
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so that
        // one is set again.
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    // Meshes rebuilt every frame (ribbons) are uploaded as stream data.
    const GLenum usage = e.version != 0 ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(Vertex)), vs.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), usage);
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(indices.size());
    e.version = m.version();
}

void GpuMeshCache::sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.mesh.expired()) {
            // Released before the erase, which drops the buffer names.
            release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace stin
