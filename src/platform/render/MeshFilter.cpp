/*
 * Lets an object draw either a mesh of its own or a shared built-in shape. Setting one drops the
 * other, and the name is kept only while a built-in shape is in use.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) {
    t.property<std::string>("mesh", [](const MeshFilter& f) { return f.m_builtin; },
                            [](MeshFilter& f, const std::string& n) { f.setBuiltin(n); }, true);
}
STIN_REGISTER_COMPONENT(MeshFilter)

Mesh& MeshFilter::mesh() {
    if (!m_own) {
        // A built-in shape is shared by the filters that name it, so editing it without this copy
        // would change it for them all.
        m_own = m_shared ? std::make_shared<Mesh>(*m_shared) : std::make_shared<Mesh>(gameObject().name());
        m_shared.reset();
        m_builtin.clear();
    }
    return *m_own;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) {
    m_own = std::move(mesh);
    m_shared.reset();
    m_builtin.clear();
}

void MeshFilter::setBuiltin(const std::string& name) {
    m_own.reset();
    m_builtin = name;
    m_shared = name.empty() ? nullptr : Mesh::builtin(name);
    if (!name.empty() && !m_shared) {
        Log::error("MeshFilter on " + gameObject().name() + ": no built-in mesh named \"" + name +
                   "\" (Box, Sphere, Capsule, Cylinder, Plane, Quad)");
        m_builtin.clear();
    }
}

}  // namespace stin
