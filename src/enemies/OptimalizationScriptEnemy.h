#pragma once
// Switches an enemy off one second into the level, and on again when the hero comes within
// activeDistance (checked every whole second from 3 s on) or the camera sees it. Off means: its machine
// does not tick, its animation and path agent stand, and its first Hide object is hidden. Once on it
// stays on; an explosion hit (zasahBool) keeps it on for good.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Routine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Physics.h"

namespace stin {

class AIBehaviors;
class Animation;
class Animator;
class Camera;
class NavMeshAgent;
class Renderer;
struct Bounds;

class OptimalizationScriptEnemy final : public Component {
    STIN_COMPONENT(OptimalizationScriptEnemy)
    static void describe(TypeBuilder<OptimalizationScriptEnemy>& t);

    bool EnableBool = false;
    bool zasahBool = false;
    std::vector<Ref<GameObject>> Hide;  // only the first is shown and hidden with the enemy
    float activeDistance = 25.0f;
    float disableDelay = 15.0f;
    Ref<Transform> Player;
    float Distance = 100.0f;
    Ref<AIBehaviors> Ai;
    Ref<stin::Animation> Animace;
    Ref<stin::Animator> Animator;
    Ref<NavMeshAgent> navmesh;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Collider>> colliders;
    std::array<RaycastHit, 24> obstructionHits;

    void start() override;
    void Enable();
    void Disable();
    void Detekce();

    bool IsVisibleFrom(const Camera* cameraToCheck, LayerMask obstructionMask, float maxDistance, float viewportMargin);
    bool IsVisiblePoint(const Camera& cameraToCheck, const Vector3& point, LayerMask obstructionMask, float maxDistance,
                        float viewportMargin);
    bool GetBounds(Bounds& bounds) const;
    bool IsObstructed(const Vector3& from, const Vector3& to, LayerMask obstructionMask);
    bool ShouldIgnoreObstructionHit(const RaycastHit& hit) const;

private:
    Routine startUp();
    void switchParts(bool on);
    bool visiblePoint(const Matrix4x4& viewProjection, const Vector3& eye, const Vector3& point,
                      LayerMask obstructionMask, float maxDistance, float viewportMargin);
};

}  // namespace stin
