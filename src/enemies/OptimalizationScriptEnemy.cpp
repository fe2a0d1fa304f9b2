/*
 * Switches an enemy's AI, animation and path agent together. startUp gathers the parts, schedules
 * Detekce and, after a short wait, calls Disable; from then on Detekce calls Enable when the
 * player is near, and other code may call it too. Changes to the parts go through switchParts,
 * with EnableBool holding the current state. While zasahBool is set, Disable does nothing.
 * IsVisibleFrom is a separate query that tests a few points against the view and then casts rays
 * at them.
 */
#include "enemies/OptimalizationScriptEnemy.h"

#include "enemies/AIBehaviors.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace stin {

namespace {

constexpr float kDefaultActiveDistance = 25.0f;
constexpr float kDefaultDisableDelay = 15.0f;
constexpr float kFirstCheck = 3.0f;
constexpr float kCheckEvery = 1.0f;
constexpr float kSwitchOffAfter = 1.0f;
constexpr float kShortestRay = 0.01f;

}  // namespace

void OptimalizationScriptEnemy::describe(TypeBuilder<OptimalizationScriptEnemy>& t) {
    STIN_FIELDS(t, EnableBool, zasahBool, Hide, activeDistance, disableDelay, Player, Distance, Ai, Animace, Animator,
                navmesh, renderers, colliders);
    t.op("Enable", &OptimalizationScriptEnemy::Enable);
    t.op("Disable", &OptimalizationScriptEnemy::Disable);
    t.op("Detekce", &OptimalizationScriptEnemy::Detekce);
}
STIN_REGISTER_COMPONENT(OptimalizationScriptEnemy)

void OptimalizationScriptEnemy::start() { startRoutine(startUp()); }

Routine OptimalizationScriptEnemy::startUp() {
    // Zero or negative settings are replaced by the defaults.
    if (activeDistance <= 0.0f) activeDistance = kDefaultActiveDistance;
    if (disableDelay <= 0.0f) disableDelay = kDefaultDisableDelay;
    GameObject& self = gameObject();
    Ai = self.getComponent<AIBehaviors>();
    // The figure that plays the clips may be a child of the enemy.
    Animace = self.getComponentInChildren<stin::Animation>(true);
    Animator = self.getComponentInChildren<stin::Animator>(true);
    navmesh = self.getComponent<NavMeshAgent>();
    renderers.clear();
    for (Renderer* r : self.getComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
    colliders.clear();
    for (Collider* c : self.getComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
    // The first check comes at 3 seconds, after the switch-off at 1 second, so it meets an enemy
    // whose start-up is done.
    invokeRepeating("Detekce", kFirstCheck, kCheckEvery);
    co_await wait(kSwitchOffAfter);
    // The player is looked up once, after the wait. If Player stays null, Detekce returns early
    // every time and distance cannot wake the enemy.
    if (GameObject* hero = gameObject().world().findWithTag("Player")) Player = &hero->transform();
    // Disable returns early when EnableBool is false, so it must be true for the parts to be
    // switched off here.
    EnableBool = true;
    Disable();
}

void OptimalizationScriptEnemy::Detekce() {
    if (zasahBool || !Player) return;
    Distance = Vector3::distance(transform().position(), Player->position());
    if (Distance < activeDistance) {
        Enable();
    } else if (EnableBool) {
        cancelInvoke("Disable");
        invoke("Disable", disableDelay);
    }
}

// Parts that were not found are skipped, and only the first entry of Hide is switched. Renderers
// and colliders are left alone; they serve GetBounds.
void OptimalizationScriptEnemy::switchParts(bool on) {
    EnableBool = on;
    if (!Hide.empty() && Hide.front()) Hide.front()->setActive(on);
    if (AIBehaviors* ai = Ai.get()) ai->setEnabled(on);
    // An Animation is touched only when there is no Animator, and then only its "idle" clip.
    if (stin::Animator* animator = Animator.get()) {
        animator->setEnabled(on);
    } else if (stin::Animation* player = Animace.get()) {
        if (AnimationState* idle = player->state("idle")) idle->enabled = on;
    }
    if (NavMeshAgent* agent = navmesh.get()) agent->setEnabled(on);
}

void OptimalizationScriptEnemy::Enable() {
    cancelInvoke("Disable");
    if (!EnableBool) switchParts(true);
    // Distance is the value Detekce last measured, not a fresh one.
    if (!zasahBool && Distance > activeDistance) invoke("Disable", disableDelay);
}

void OptimalizationScriptEnemy::Disable() {
    if (zasahBool) return;
    cancelInvoke("Disable");
    if (!EnableBool) return;
    switchParts(false);
}

bool OptimalizationScriptEnemy::IsVisibleFrom(const Camera* cam, LayerMask obstructionMask, float maxDistance,
                                              float viewportMargin) {
    if (!cam) return false;
    // Up to six points go through the same view.
    const Matrix4x4 viewProjection = cam->viewProjectionMatrix();
    const Vector3 eye = cam->transform().position();
    // One point a unit above the origin is tried first, which often saves working out the bounds.
    const Vector3 first = transform().position() + Vector3{0, 1, 0};
    if (visiblePoint(viewProjection, eye, first, obstructionMask, maxDistance, viewportMargin)) return true;
    Bounds b;
    if (!GetBounds(b)) return false;
    const Vector3 right = cam->transform().right();
    // Centre, top, bottom and both sides as the camera sees them; one visible point is enough, so
    // an enemy half behind a wall still counts.
    for (const Vector3& p : {b.center, b.center + Vector3{0, b.extents.y, 0}, b.center - Vector3{0, b.extents.y, 0},
                             b.center + right * b.extents.x, b.center - right * b.extents.x})
        if (visiblePoint(viewProjection, eye, p, obstructionMask, maxDistance, viewportMargin)) return true;
    return false;
}

bool OptimalizationScriptEnemy::IsVisiblePoint(const Camera& cam, const Vector3& point, LayerMask obstructionMask,
                                               float maxDistance, float viewportMargin) {
    return visiblePoint(cam.viewProjectionMatrix(), cam.transform().position(), point, obstructionMask, maxDistance,
                        viewportMargin);
}

bool OptimalizationScriptEnemy::visiblePoint(const Matrix4x4& viewProjection, const Vector3& eye, const Vector3& point,
                                             LayerMask obstructionMask, float maxDistance, float viewportMargin) {
    // The view tests come before the ray cast, so points outside the view cost no physics query.
    // With a margin of 0.05, x and y may run from -0.05 to 1.05.
    const Vector3 v = Camera::viewportPointOf(viewProjection, point);
    if (v.z <= 0.0f || v.z > maxDistance) return false;
    if (v.x < -viewportMargin || v.x > 1.0f + viewportMargin) return false;
    if (v.y < -viewportMargin || v.y > 1.0f + viewportMargin) return false;
    return !IsObstructed(eye, point, obstructionMask);
}

// Joins the boxes of enabled colliders and of the renderers. When there are none it returns false
// and leaves bounds untouched.
bool OptimalizationScriptEnemy::GetBounds(Bounds& bounds) const {
    bool any = false;
    auto add = [&](const Bounds& b) {
        if (any) {
            bounds.encapsulate(b);
        } else {
            // The first box replaces the caller's value; merging it would stretch the result to
            // cover whatever bounds held before.
            bounds = b;
            any = true;
        }
    };
    for (const Ref<Collider>& c : colliders)
        if (c && c->enabled()) add(c->bounds());
    for (const Ref<Renderer>& r : renderers)
        if (r) add(r->bounds());
    return any;
}

bool OptimalizationScriptEnemy::IsObstructed(const Vector3& from, const Vector3& to, LayerMask obstructionMask) {
    const Vector3 along = to - from;
    const float distance = along.magnitude();
    // An empty mask blocks nothing. The length test also keeps the division below from dividing by
    // zero.
    if (obstructionMask.value == 0 || distance <= kShortestRay) return false;
    // Several hits are collected because the nearest may be one to ignore, with a wall behind it.
    // Only the first n entries belong to this cast.
    const int n = Physics::raycastNonAlloc(from, along / distance, obstructionHits, distance, obstructionMask);
    for (int i = 0; i < n; ++i)
        if (!ShouldIgnoreObstructionHit(obstructionHits[static_cast<std::size_t>(i)])) return true;
    return false;
}

// Decides which hits do not hide the enemy: those without a transform, trigger colliders, the
// enemy's own parts, other enemies and the player.
bool OptimalizationScriptEnemy::ShouldIgnoreObstructionHit(const RaycastHit& hit) const {
    const Transform* t = hit.transform();
    if (!t) return true;
    if (hit.collider && hit.collider->isTrigger()) return true;
    const Transform& self = transform();
    // Climbs the parents because a collider may sit on a child, such as a limb, and not on this
    // object itself.
    for (const Transform* p = t; p; p = p->parent())
        if (p == &self) return true;
    if (t->gameObject().getComponentInParent<OptimalizationScriptEnemy>()) return true;
    // The tag is tested on the hit object and on its topmost parent, so a collider below a tagged
    // root is recognised; a tag only on an object in between is not.
    const Transform* root = t;
    while (root->parent()) root = root->parent();
    return t->gameObject().compareTag("Player") || root->gameObject().compareTag("Player");
}

}  // namespace stin
