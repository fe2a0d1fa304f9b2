/*
 * Keeps two lists of enabled renderers: all of them, and those whose visibility something has
 * asked for. onEnable and onDisable maintain both, isVisible adds to the second, and capturePose
 * stores a matrix and world box for drawing that later moves of the object don't touch.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderScene.h"

namespace stin {

namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
std::vector<Renderer*>& watchedRegistry() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.property<Color>("color", [](const Renderer& r) { return r.m_material.color; },
                      [](Renderer& r, Color c) { r.m_material.color = c; }, true);
    t.property<Color>("emission", [](const Renderer& r) { return r.m_material.emission; },
                      [](Renderer& r, Color c) { r.m_material.emission = c; }, true);
    t.property<BlendMode>("blend", [](const Renderer& r) { return r.m_material.blend; },
                          [](Renderer& r, BlendMode b) { r.m_material.blend = b; }, true);
    t.property<bool>("unlit", [](const Renderer& r) { return r.m_material.unlit; },
                     [](Renderer& r, bool b) { r.m_material.unlit = b; }, true);
    t.property<bool>("doubleSided", [](const Renderer& r) { return r.m_material.doubleSided; },
                     [](Renderer& r, bool b) { r.m_material.doubleSided = b; }, true);
    STIN_FIELDS(t, castShadows, receiveShadows);
    // No setter, so it is read-only here; a read goes through isVisible and so starts the watch.
    t.property<bool>("isVisible", [](const Renderer& r) { return r.isVisible(); }, nullptr);
    t.range("blend", FieldRange::of(BlendMode::Opaque, BlendMode::Additive));
}
STIN_REGISTER_COMPONENT(Renderer)

const std::vector<Renderer*>& Renderer::all() { return registry(); }
const std::vector<Renderer*>& Renderer::watched() { return watchedRegistry(); }

bool Renderer::isVisible() const {
    if (m_watched) return m_visible;
    // The mark is never cleared: a renderer asked while disabled enters the list when onEnable
    // runs, and one disabled later comes back to it the same way.
    m_watched = true;
    if (isActiveAndEnabled()) {
        watchedRegistry().push_back(const_cast<Renderer*>(this));
        m_visible = RenderScene::seen(*this);
    }
    return m_visible;
}

void Renderer::onEnable() {
    registry().push_back(this);
    if (m_watched) watchedRegistry().push_back(this);
}

void Renderer::onDisable() {
    std::erase(registry(), this);
    std::erase(watchedRegistry(), this);
    // Off the watched list now, so a true left from the last frame must not linger.
    m_visible = false;
}

const Matrix4x4& Renderer::localToWorldMatrix() const { return transform().localToWorldMatrix(); }

void Renderer::capturePose() {
    m_capturedMatrix = localToWorldMatrix();
    // Uses the matrix just captured, so that box and matrix describe the same pose.
    m_capturedBounds = worldBounds(localBounds(), m_capturedMatrix);
}

Bounds Renderer::worldBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.multiplyPoint3x4(local.center);
    // The extents of a transformed box: each world axis gathers |m| times the local extents.
    Vector3 e;
    // A 45 degree turn about z with extents 1, 1, 1 gives x = 0.707 + 0.707 = 1.414; without the
    // absolute values the two terms would cancel.
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
                 std::fabs(m.at(row, 2)) * local.extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace stin
