#pragma once
// Which mesh an object's MeshRenderer draws: a built-in shape by name ("Box", "Sphere", ...) or a mesh
// built at run time.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace stin {

class MeshFilter final : public Component {
    STIN_COMPONENT(MeshFilter)
public:
    static void describe(TypeBuilder<MeshFilter>& t);

    // The mesh as drawn; null when there is none.
    const Mesh* sharedMesh() const { return m_own ? m_own.get() : m_shared.get(); }
    // This filter's own mesh, to edit: the first call copies the shared one (or starts empty).
    Mesh& mesh();
    void setMesh(std::shared_ptr<Mesh> mesh);
    // A built-in shape by name; an unknown name logs an error and leaves no mesh.
    void setBuiltin(const std::string& name);
    const std::string& builtinName() const { return m_builtin; }

    // Kept alive by the GPU cache while it draws this mesh.
    std::shared_ptr<const Mesh> meshHandle() const {
        return m_own ? std::shared_ptr<const Mesh>(m_own) : m_shared;
    }

private:
    std::string m_builtin;
    std::shared_ptr<const Mesh> m_shared;
    std::shared_ptr<Mesh> m_own;
};

}  // namespace stin
