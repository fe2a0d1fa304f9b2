#pragma once
// Internal: GL copies of meshes, uploaded when first drawn or changed and dropped when the mesh is gone.
#include <memory>
#include <unordered_map>

#include "platform/render/GlCommon.h"

namespace stin {

class Mesh;
class Renderer;

class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t version = 0;
        // vao has every vertex attribute, depthVao the position only; per-instance attributes are the
        // renderer's to point at its own buffer.
        GLuint vao = 0, depthVao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };

    ~GpuMeshCache();
    // The GL copy of what `r` draws, uploading it if needed; null when there is nothing to draw.
    const Entry* get(const Renderer& r);
    // Frees copies of meshes that no longer exist.
    void sweep();

private:
    void upload(Entry& e, const Mesh& m);
    static void release(Entry& e);
    std::unordered_map<const Mesh*, Entry> m_entries;
};

}  // namespace stin
