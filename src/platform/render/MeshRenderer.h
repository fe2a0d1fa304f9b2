#pragma once
#include "platform/render/Renderer.h"

namespace stin {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer final : public Renderer {
    STIN_COMPONENT(MeshRenderer)
public:
    void awake() override;

    const Mesh* drawnMesh() const override;
    std::shared_ptr<const Mesh> drawnMeshHandle() const override;
    Bounds localBounds() const override;
    MeshFilter* filter() const;

private:
    mutable Ref<MeshFilter> m_filter;
};

}  // namespace stin
