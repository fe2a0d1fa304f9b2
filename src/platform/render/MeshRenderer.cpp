/*
 * Answers what to draw, and its bounds, by asking the MeshFilter on the same object; without a
 * filter or a mesh the answer is null or default bounds.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshFilter.h"

namespace stin {

STIN_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::awake() { m_filter = getComponent<MeshFilter>(); }

MeshFilter* MeshRenderer::filter() const {
    // Looked up again while empty, so a filter added after awake() is still found.
    if (!m_filter) m_filter = getComponent<MeshFilter>();
    return m_filter;
}

const Mesh* MeshRenderer::drawnMesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh() : nullptr;
}

std::shared_ptr<const Mesh> MeshRenderer::drawnMeshHandle() const {
    MeshFilter* f = filter();
    return f ? f->meshHandle() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = drawnMesh();
    return m ? m->bounds() : Bounds();
}

}  // namespace stin
