/*
 * Decides whether the camera sees the enemy by projecting up to nine points of its bounds onto the
 * screen and casting a ray toward those that land on it. The bounds are cached in viewBounds and
 * measured in awake, Init or Evaluate, as updateViewBounds says. Evaluate needs a camera and looks
 * for one again if the one found in Init is gone.
 */
#include "enemies/InPlayerViewTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace stin {

void InPlayerViewTrigger::describe(TypeBuilder<InPlayerViewTrigger>& t) { STIN_FIELDS(t, updateViewBounds, mainCamera); }
STIN_REGISTER_COMPONENT(InPlayerViewTrigger)

void InPlayerViewTrigger::awake() {
    BaseTrigger::awake();
    if (updateViewBounds != CachePoint::Awake) return;
    // No machine is passed in here, so the parent is taken as the object to measure.
    Transform* parent = transform().parent();
    viewBounds = GetCombinedBounds(parent ? *parent : transform());
}

Bounds InPlayerViewTrigger::GetCombinedBounds(Transform& fsmTransform) {
    bool any = false;
    Bounds b;
    for (Renderer* r : fsmTransform.gameObject().getComponentsInChildren<Renderer>(true)) {
        // The first renderer replaces the default box; growing that box instead would keep the
        // region it started with inside the result.
        if (!any) b = r->bounds();
        else b.encapsulate(r->bounds());
        any = true;
    }
    // No renderer: the object's own point.
    if (!any) b = Bounds(fsmTransform.position(), Vector3::zero());
    // Only the centre becomes local, so a cached box moves with the enemy while its extents stay
    // as measured and do not turn with it.
    b.center = fsmTransform.inverseTransformPoint(b.center);
    return b;
}

Camera* InPlayerViewTrigger::GetMainCamera() {
    mainCamera = Camera::main();
    return mainCamera.get();
}

void InPlayerViewTrigger::Init(AIBehaviors& fsm) {
    if (!GetMainCamera())
        Log::warning("No main camera found, 'InPlayerViewTrigger' will not work without a main camera.");
    if (updateViewBounds == CachePoint::StateChanged) viewBounds = GetCombinedBounds(fsm.transform());
}

namespace {

bool isPartOf(const Transform* t, const Transform& root) {
    // Climbs the parents, so a hit on a child of the enemy, such as a limb, counts as the enemy
    // itself.
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

}  // namespace

bool InPlayerViewTrigger::Evaluate(AIBehaviors& fsm) {
    Camera* camera = mainCamera.get();
    if (!camera) camera = GetMainCamera();
    if (!camera) return false;
    Transform& self = fsm.transform();
    if (updateViewBounds == CachePoint::EveryFrame) viewBounds = GetCombinedBounds(self);
    const Vector3 centre = self.transformPoint(viewBounds.center);
    const Vector3 e = viewBounds.extents;
    Vector3 points[9] = {centre};
    int count = 1;
    // A box of almost no size, as when there is no renderer, is tested by its centre alone.
    // Otherwise the bits of i choose the signs of a corner: i = 5 gives +x, -y, +z.
    if (e.sqrMagnitude() > 0.001f)
        for (int i = 0; i < 8; ++i)
            points[count++] = centre + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
    const Vector3 eye = camera->transform().position();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    for (int i = 0; i < count; ++i) {
        const Vector3 s = camera->worldToScreenPoint(points[i]);
        // A depth of zero or less lies behind the camera, where x and y could still look valid.
        // Points exactly on the screen's edge count as outside.
        if (s.z <= 0.0f || s.x <= 0.0f || s.x >= width || s.y <= 0.0f || s.y >= height) continue;
        RaycastHit hit;
        // One clear point is enough: the ray meets nothing up to the far plane, or the first thing
        // it meets belongs to the enemy.
        if (!Physics::raycast(eye, (points[i] - eye).normalized(), hit, camera->farClipPlane, fsm.raycastLayers) ||
            isPartOf(hit.transform(), self))
            return true;
    }
    return false;
}

}  // namespace stin
