#pragma once
// An enemy's behaviour machine. Once per frame: the player list is refreshed at its cache point, the
// enemy turns toward its target when the state asks for it, the global triggers are tested (all of
// them), then the current state's triggers and reason, and last its action. Exactly one state is
// current; ChangeActiveState is the only way to change it. It also holds the enemy's health and the
// sight, movement, animation and sound services that the states and triggers use.
#include <memory>
#include <string>
#include <vector>

#include "enemies/AIDelegates.h"
#include "enemies/SavableComponent.h"
#include "enemies/SightLines.h"
#include "enemies/TaggedObjectFinder.h"
#include "platform/core/LayerMask.h"

namespace stin {

class AIAnimationState;
class AIAnimationStates;
class BaseState;
class BaseTrigger;
class NavMeshAgent;

class AIBehaviors : public SavableComponent {
    STIN_COMPONENT(AIBehaviors)
    static void describe(TypeBuilder<AIBehaviors>& t);
    AIBehaviors();

    bool isActive = false;  // ticks only while true; true once creation ends
    bool isDefending = false;
    float damageMultiplier = 1.0f;
    Ref<Transform> thisTFM;
    Vector3 thisPos;  // refreshed each tick before the triggers run
    Ref<NavMeshAgent> navMeshAgent;
    bool useSightTransform = false;
    Ref<Transform> sightTransform;
    Ref<BaseState> initialState;
    std::vector<Ref<BaseState>> states;
    std::vector<Ref<BaseTrigger>> triggers;  // global: tested every tick whatever the state
    std::shared_ptr<TaggedObjectFinder> objectFinder;
    LayerMask raycastLayers = LayerMask::all();
    bool useSightFalloff = true;
    float sightFOV = 180.0f;
    float sightDistance = 50.0f;
    Vector3 eyePosition{0.0f, 1.5f, 0.0f};
    float health = 100.0f;
    float maxHealth = 100.0f;
    Ref<GameObject> statesGameObject;
    Ref<Component> animationCallbackComponent;
    std::string animationCallbackMethodName;
    Ref<AIAnimationStates> animationStates;
    StateChangedDelegate onStateChanged;
    AnimationCallbackDelegate onPlayAnimation;
    ExternalMoveDelegate externalMove;
    Vector3 currentDestination;
    Ref<Transform> lastKnownTarget;
    Vector3 targetRotationPoint;
    float rotationSpeed = 0.0f;  // degrees per second of the per-tick turning; 0 or less turns at once

    BaseState* currentState() const;
    BaseState* previousState() const;
    int stateCount() const { return static_cast<int>(states.size()); }
    void SetActive(bool active) { isActive = active; }

    void awake() override;
    void start() override;
    void update() override;

    void ChangeActiveState(BaseState* newState);
    void ChangeActiveStateByName(const std::string& stateName);
    void ChangeActiveStateByIndex(int index);
    const std::vector<Ref<BaseState>>& GetAllStates() const { return states; }
    BaseState* GetStateByIndex(int stateIndex) const;
    BaseState* GetStateByName(const std::string& stateName) const;
    // Exactly of that class.
    BaseState* GetState(const ComponentType& type) const;
    std::vector<BaseState*> GetStates(const ComponentType& type) const;
    // Of that class or one derived from it.
    template <class T>
    T* GetState() const;
    template <class T>
    std::vector<T*> GetStates() const;
    void ReplaceAllStates(std::vector<Ref<BaseState>> newStates) { states = std::move(newStates); }
    void ReplaceStateAtIndex(BaseState* newState, int index);

    void GotHit(float damage);
    float GetHealthValue() const { return health; }
    void SetHealthValue(float healthAmount) { health = healthAmount; }
    void AddHealthValue(float healthAmount) { health += healthAmount; }
    void SubtractHealthValue(float healthAmount) { health -= healthAmount; }

    void InitGlobalTriggers();
    virtual std::shared_ptr<TaggedObjectFinder> CreateObjectFinder();

    // Sight (AIBehaviorsSight.cpp). Player lists are those of the finders.
    using Players = std::vector<Ref<Transform>>;
    Vector3 GetSightPosition(Transform* sightTransformOverride) const;
    Vector3 GetSightDirection(Transform* sightTransformOverride) const;
    Transform* GetClosestPlayer(const Players& playerTransforms) const;
    Transform* GetClosestPlayer(const Players& playerTransforms, float& squareDistance) const;
    Transform* GetClosestPlayerWithinSight(const Players& playerTransforms) const;
    Transform* GetClosestPlayerWithinSight(const Players& playerTransforms, bool includeSightFalloff,
                                           Transform* sightTransformOverride) const;
    Transform* GetClosestPlayerWithinSight(const Players& playerTransforms, float& squareDistance,
                                           bool includeSightFalloff, Transform* sightTransformOverride) const;

    // Moving and turning (AIBehaviorsMotion.cpp).
    void MoveAgent(Transform* target, float targetSpeed, float rotSpeed);
    void MoveAgent(const Vector3& targetPoint, float targetSpeed, float rotSpeed);
    void RotateAgent(Transform* target, float rotSpeed);
    void RotateAgent();

    // Animation and sound (AIBehaviorsMedia.cpp).
    void PlayAnimation(AIAnimationState* animState);
    void PlayAudio();

private:
    Ref<BaseState> m_currentState;
    Ref<BaseState> m_previousState;
    mutable SightLines m_sightLines;  // the sight and turning queries of a tick share their line casts
};

template <class T>
T* AIBehaviors::GetState() const {
    for (const Ref<BaseState>& s : states)
        if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> AIBehaviors::GetStates() const {
    std::vector<T*> out;
    for (const Ref<BaseState>& s : states)
        if (T* t = dynamic_cast<T*>(s.get())) out.push_back(t);
    return out;
}

}  // namespace stin
