/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * onEnable and onDisable maintain the list; main and allCameras read it. World points pass through
 * the view-projection matrix to the viewport and then through the pixel rectangle to the screen;
 * the way back rebuilds a world point from its depth. The rectangle follows the current Screen
 * size, so pixel results hold only until that changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

namespace {
// Created on first use, so it does not depend on the order in which static objects start up. It
// holds cameras in the order they were enabled and does not own them.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> r;
    return r;
}
}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
    STIN_FIELDS(t, fieldOfView, nearClipPlane, farClipPlane, viewportPosition, viewportSize, depth,
                clearFlags, backgroundColor, cullingMask);
    t.range("fieldOfView", {0, 180, true, true});
    t.range("nearClipPlane", FieldRange::above(0));
    t.range("farClipPlane", FieldRange::above(0));
    t.range("clearFlags", FieldRange::of(CameraClearFlags::Skybox, CameraClearFlags::Nothing));
}
STIN_REGISTER_COMPONENT(Camera)

void Camera::onEnable() { registry().push_back(this); }
void Camera::onDisable() { std::erase(registry(), this); }

// Walks the world's objects only when several cameras carry the tag, as the list's own order is
// that of enabling.
Camera* Camera::main() {
    Camera* found = nullptr;
    int candidates = 0;
    for (Camera* c : registry())
        if (c->gameObject().compareTag("MainCamera")) {
            found = c;
            ++candidates;
        }
    if (candidates <= 1) return found;
    // Several: the one whose object was made first.
    for (const auto& o : World::current().objects())
        if (o->compareTag("MainCamera"))
            for (Camera* c : registry())
                if (&c->gameObject() == o.get()) return c;
    return found;
}

// Returns a sorted copy, leaving the registry in its own order. Cameras of equal depth stay in the
// order they were enabled.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = registry();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::pixelX() const { return Mathf::clamp01(viewportPosition.x) * static_cast<float>(Screen::width()); }
float Camera::pixelY() const { return Mathf::clamp01(viewportPosition.y) * static_cast<float>(Screen::height()); }
float Camera::pixelWidth() const {
    // Both edges are clamped before subtracting, so a part off screen is cut away: x -0.25 with
    // width 0.5 leaves a quarter of the screen. The minimum of one pixel keeps aspect and
    // screenToViewportPoint from dividing by zero.
    float right = Mathf::clamp01(viewportPosition.x + viewportSize.x);
    return std::max(1.0f, (right - Mathf::clamp01(viewportPosition.x)) * static_cast<float>(Screen::width()));
}
float Camera::pixelHeight() const {
    float top = Mathf::clamp01(viewportPosition.y + viewportSize.y);
    return std::max(1.0f, (top - Mathf::clamp01(viewportPosition.y)) * static_cast<float>(Screen::height()));
}
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

// The object's scale plays no part in the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::view(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    // The fields are public and may hold anything, so the planes are kept positive and apart: near
    // 0.3 with far 0.1 gives a far plane of 0.3003.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n * 1.001f, farClipPlane);
    return Matrix4x4::perspective(Mathf::clamp(fieldOfView, 1e-3f, 179.0f), aspect(), n, f);
}

Vector3 Camera::worldToViewportPoint(const Vector3& p) const { return viewportPointOf(viewProjectionMatrix(), p); }

Vector3 Camera::viewportPointOf(const Matrix4x4& viewProjection, const Vector3& p) {
    float h[4];
    viewProjection.multiplyHomogeneous(p, h);
    // w is the distance along the forward axis; dividing by it mirrors points behind the camera, as
    // engines of this kind do.
    float w = h[3] != 0.0f ? h[3] : 1e-6f;
    // Maps -1..1 to 0..1: h[0] = 2 with w = 4 gives 0.75. z is the untouched h[3], even where w
    // was replaced.
    return {(h[0] / w) * 0.5f + 0.5f, (h[1] / w) * 0.5f + 0.5f, h[3]};
}

Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
    return {pixelX() + v.x * pixelWidth(), pixelY() + v.y * pixelHeight(), v.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
    return {(s.x - pixelX()) / pixelWidth(), (s.y - pixelY()) / pixelHeight(), s.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
    // A point at distance v.z along the ray through the viewport point.
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Undoes the projection with v.z as depth along the forward axis. At 90 degrees and aspect 1,
    // (1, 0.5, 10) gives local (10, 0, 10).
    Vector3 local{(v.x * 2.0f - 1.0f) * tanHalf * aspect() * v.z, (v.y * 2.0f - 1.0f) * tanHalf * v.z, v.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

}  // namespace stin
