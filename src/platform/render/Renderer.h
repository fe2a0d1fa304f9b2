#pragma once
// What draws an object. Whether any enabled camera sees it is worked out on the CPU from each camera's
// view volume and culling mask, headless too, for the renderers something asked about.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"

namespace stin {

class Mesh;

class Renderer : public Component {
    STIN_COMPONENT(Renderer)
public:
    static void describe(TypeBuilder<Renderer>& t);

    // Each renderer has its own material; changing it changes only this renderer.
    Material& material() { return m_material; }
    const Material& material() const { return m_material; }

    bool castShadows = true;
    bool receiveShadows = true;

    // Seen by at least one enabled camera at the end of the last frame. The first question is answered
    // on the spot; from then on the answer is kept up at the end of each frame.
    bool isVisible() const;
    void setVisible(bool v) { m_visible = v; }

    // What is drawn, in the object's own space; null for nothing.
    virtual const Mesh* drawnMesh() const { return nullptr; }
    virtual std::shared_ptr<const Mesh> drawnMeshHandle() const { return nullptr; }
    virtual Bounds localBounds() const = 0;

    // Bounds in world space.
    Bounds bounds() const { return worldBounds(localBounds(), localToWorldMatrix()); }
    const Matrix4x4& localToWorldMatrix() const;
    static Bounds worldBounds(const Bounds& local, const Matrix4x4& localToWorld);

    // The pose taken at step 9 for this frame's drawing (render module only).
    void capturePose();
    const Matrix4x4& capturedMatrix() const { return m_capturedMatrix; }
    const Bounds& capturedBounds() const { return m_capturedBounds; }

    // Enabled renderers on active objects; those of them whose visibility is kept up.
    static const std::vector<Renderer*>& all();
    static const std::vector<Renderer*>& watched();

    void onEnable() override;
    void onDisable() override;

private:
    Material m_material;
    mutable bool m_visible = false;
    mutable bool m_watched = false;
    Matrix4x4 m_capturedMatrix;
    Bounds m_capturedBounds;
};

}  // namespace stin
