/*
 * Moves an enemy from state to state and keeps its health. awake prepares the finder, the global
 * triggers and the eye before start enters initialState. From then on update runs the triggers and
 * the current state, and every change of state passes through ChangeActiveState, which ends the
 * old state before entering the new one. The lookups by index, name or type read the states list
 * in order.
 */
#include "enemies/AIBehaviors.h"

#include "enemies/AIAnimationStates.h"
#include "enemies/BaseState.h"
#include "enemies/BaseTrigger.h"
#include "enemies/GotHitState.h"
#include "enemies/ObjectFinderFields.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace stin {

void AIBehaviors::describe(TypeBuilder<AIBehaviors>& t) {
    STIN_FIELDS(t, isActive, isDefending, damageMultiplier, thisTFM, thisPos, navMeshAgent, useSightTransform,
                sightTransform, initialState);
    t.property<Ref<BaseState>>("currentState", [](const AIBehaviors& m) { return m.m_currentState; }, nullptr);
    t.property<Ref<BaseState>>("previousState", [](const AIBehaviors& m) { return m.m_previousState; }, nullptr);
    // For watching a run: which state is current, by its name.
    t.property<std::string>("currentStateName", [](const AIBehaviors& m) {
        BaseState* s = m.currentState();
        return s ? s->name : std::string();
    }, nullptr);
    STIN_FIELDS(t, states, triggers);
    describeObjectFinder(t);
    STIN_FIELDS(t, raycastLayers, useSightFalloff, sightFOV, sightDistance, eyePosition, health, maxHealth,
                statesGameObject, animationCallbackComponent, animationCallbackMethodName, animationStates,
                currentDestination, lastKnownTarget, targetRotationPoint, rotationSpeed);
    t.property<int>("stateCount", [](const AIBehaviors& m) { return m.stateCount(); }, nullptr);
    t.op("GotHit", &AIBehaviors::GotHit);
    t.op("ChangeActiveStateByName", &AIBehaviors::ChangeActiveStateByName);
    t.op("ChangeActiveStateByIndex", &AIBehaviors::ChangeActiveStateByIndex);
}
STIN_REGISTER_COMPONENT(AIBehaviors)

// A subclass that makes its own kind of finder replaces this one in its constructor.
AIBehaviors::AIBehaviors() : objectFinder(AIBehaviors::CreateObjectFinder()) {}

// While the base constructor runs, this version is the one called, even when a subclass overrides
// it.
std::shared_ptr<TaggedObjectFinder> AIBehaviors::CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }

BaseState* AIBehaviors::currentState() const { return m_currentState.get(); }
BaseState* AIBehaviors::previousState() const { return m_previousState.get(); }

void AIBehaviors::awake() {
    thisTFM = &transform();
    animationStates = getComponent<AIAnimationStates>();
    navMeshAgent = getComponent<NavMeshAgent>();
    // The finder fills its list before InitGlobalTriggers hands it to the triggers.
    objectFinder->CacheTransforms(CachePoint::Awake);
    InitGlobalTriggers();
    if (!useSightTransform || !sightTransform) {
        // Without a usable sight transform the eye becomes a child of the enemy, so it moves and
        // turns with it. The default eyePosition of (0, 1.5, 0) puts it 1.5 units up in the
        // enemy's own space.
        GameObject* eye = gameObject().world().createObject("Sight Transform", &transform());
        eye->transform().setLocalRotation(Quaternion::identity());
        eye->transform().setLocalPosition(eyePosition);
        sightTransform = &eye->transform();
        useSightTransform = false;
    }
    // Until a first move is asked for, the destination is the place where the enemy stands.
    currentDestination = transform().position();
    isActive = true;
}

// With no initialState nothing becomes current; update still tests the global triggers, and one of
// them may enter a state.
void AIBehaviors::start() { ChangeActiveState(initialState); }

void AIBehaviors::update() {
    // A time scale of zero stops the whole tick, triggers included, not just the movement.
    if (!isActive || Time::timeScale <= 0.0f) return;
    objectFinder->CacheTransforms(CachePoint::EveryFrame);
    if (BaseState* s = currentState(); s && s->RotatesTowardTarget()) RotateAgent();
    // The closest-player queries measure distance from this copy rather than from the live
    // transform, so a stale value would shift their results.
    thisPos = thisTFM ? thisTFM->position() : transform().position();
    // A trigger that fires has changed the state itself. Where entering its state sent the machine on (a
    // state still cooling down), the machine stays where it was sent: forcing the trigger's state back
    // would leave that one current without its entry and the other entered without its end.
    for (const Ref<BaseTrigger>& t : triggers)
        if (BaseTrigger* trigger = t.get()) trigger->HandleEvaluate(*this);
    // HandleReason may change the state, so the current one is read again and the action goes to
    // the state that holds now. When it returns false, no action runs in this frame.
    if (BaseState* s = currentState(); s && s->HandleReason(*this))
        if (BaseState* now = currentState()) now->HandleAction(*this);
}

void AIBehaviors::InitGlobalTriggers() {
    for (const Ref<BaseTrigger>& t : triggers)
        if (BaseTrigger* trigger = t.get()) trigger->HandleInit(*this, objectFinder);
}

// The order matters: the finder is refreshed and the triggers are set up again first, then the old
// state ends while it is still current. m_currentState is set before InitState because entering a
// state may change the state once more, and that inner call must find the new state as the one to
// end. A null newState enters nothing and leaves m_currentState as it was.
void AIBehaviors::ChangeActiveState(BaseState* newState) {
    objectFinder->CacheTransforms(CachePoint::StateChanged);
    InitGlobalTriggers();
    m_previousState = m_currentState;
    if (BaseState* previous = m_previousState.get()) previous->StateEnded(*this);
    if (newState) {
        m_currentState = newState;
        newState->InitState(*this);
    }
    if (onStateChanged) onStateChanged(newState, m_previousState.get());
}

// An unknown name does nothing at all: no state ends and onStateChanged is not called.
void AIBehaviors::ChangeActiveStateByName(const std::string& stateName) {
    if (BaseState* s = GetStateByName(stateName)) ChangeActiveState(s);
}

// Unlike the lookup by name, an index out of range reaches ChangeActiveState as null.
void AIBehaviors::ChangeActiveStateByIndex(int index) { ChangeActiveState(GetStateByIndex(index)); }

BaseState* AIBehaviors::GetStateByIndex(int stateIndex) const {
    if (stateIndex < 0 || stateIndex >= stateCount()) return nullptr;
    return states[static_cast<std::size_t>(stateIndex)].get();
}

BaseState* AIBehaviors::GetStateByName(const std::string& stateName) const {
    for (const Ref<BaseState>& s : states)
        if (s && s->name == stateName) return s.get();
    return nullptr;
}

BaseState* AIBehaviors::GetState(const ComponentType& type) const {
    // Type descriptors are compared by address, so a derived class does not match here, while the
    // template versions accept it through dynamic_cast.
    for (const Ref<BaseState>& s : states)
        if (s && &s->type() == &type) return s.get();
    return nullptr;
}

std::vector<BaseState*> AIBehaviors::GetStates(const ComponentType& type) const {
    std::vector<BaseState*> out;
    for (const Ref<BaseState>& s : states)
        if (s && &s->type() == &type) out.push_back(s.get());
    return out;
}

// Only the list slot changes. If the replaced state is the current one, it stays current until the
// next change of state.
void AIBehaviors::ReplaceStateAtIndex(BaseState* newState, int index) {
    if (index >= 0 && index < stateCount()) states[static_cast<std::size_t>(index)] = newState;
}

// An enemy without a GotHitState, or whose state refuses the hit, loses no health. Otherwise the
// damage is scaled first: with a multiplier of 0.5, a hit of 20 takes health from 100 to 90.
// Nothing here stops health at zero.
void AIBehaviors::GotHit(float damage) {
    GotHitState* s = GetState<GotHitState>();
    if (!s || !s->CanGetHit(*this)) return;
    health -= damageMultiplier * damage;
    // While the state cools down, further hits cost health without entering it again.
    if (s->CoolDownFinished()) ChangeActiveState(s);
}

}  // namespace stin
