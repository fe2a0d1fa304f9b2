/*
 * Carries the common life of a state. InitState starts the clock, settles the object finder, hands
 * it to the triggers, then runs the subclass's Init and picks an animation. HandleReason refills
 * the player list and tests the triggers before it asks Reason; HandleAction measures the elapsed
 * time before it calls Action. The finder is shared by pointer, so the state and its triggers can
 * all read the same list.
 */
#include "enemies/BaseState.h"

#include <algorithm>
#include <cmath>

#include "enemies/AIAnimationState.h"
#include "enemies/AIAnimationStates.h"
#include "enemies/AIBehaviors.h"
#include "enemies/BaseTrigger.h"
#include "enemies/ObjectFinderFields.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace stin {

void BaseState::describe(TypeBuilder<BaseState>& t) {
    STIN_FIELDS(t, isEnabled, name, triggers, ownsObjectFinder);
    describeObjectFinder(t);
    STIN_FIELDS(t, movementSpeed, rotationSpeed, lastActionTime, deltaTime, animationStatesComponent, animationStates,
                audioClip, audioVolume, audioPitch, audioPitchRandomness, loopAudio);
}
STIN_REGISTER_COMPONENT(BaseState)

// A subclass that makes its own kind of finder replaces this one in its constructor.
BaseState::BaseState() : objectFinder(BaseState::CreateObjectFinder()) {}

std::shared_ptr<TaggedObjectFinder> BaseState::CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }

void BaseState::awake() { objectFinder->CacheTransforms(CachePoint::Awake); }

void BaseState::InitState(AIBehaviors& fsm) {
    // Restarting the clock here keeps the time spent in other states out of the first action's
    // deltaTime.
    lastActionTime = static_cast<float>(Time::time);
    deltaTime = 0.0f;
    // Must precede InitTriggers, which passes on whichever finder is chosen here.
    InitObjectFinder(fsm);
    InitTriggers(fsm);
    Init(fsm);
    PlayRandomAnimation(fsm);
}

void BaseState::InitObjectFinder(AIBehaviors& fsm) {
    if (objectFinder->useCustomTags) {
        ownsObjectFinder = true;
        objectFinder->CacheTransforms(CachePoint::StateChanged);
    } else {
        objectFinder = fsm.objectFinder;
    }
}

void BaseState::InitTriggers(AIBehaviors& fsm) {
    for (const Ref<BaseTrigger>& t : triggers)
        if (BaseTrigger* trigger = t.get()) trigger->HandleInit(fsm, objectFinder);
}

void BaseState::PlayRandomAnimation(AIBehaviors& fsm) {
    if (animationStates.empty()) return;
    int count = static_cast<int>(animationStates.size());
    fsm.PlayAnimation(animationStates[static_cast<std::size_t>(randomAnimationIndex(Random::value(), count))]);
}

int randomAnimationIndex(float r, int count) {
    return std::min(static_cast<int>(std::floor(r * static_cast<float>(count))), count - 1);
}

bool BaseState::HandleReason(AIBehaviors& fsm) {
    objectFinder->CacheTransforms(CachePoint::EveryFrame);
    // The trigger that fired has already changed the state, so Reason of the state just left is
    // not asked.
    if (CheckTriggers(fsm)) return false;
    return Reason(fsm);
}

bool BaseState::CheckTriggers(AIBehaviors& fsm) {
    for (const Ref<BaseTrigger>& t : triggers)
        if (BaseTrigger* trigger = t.get(); trigger && trigger->HandleEvaluate(fsm)) return true;
    return false;
}

void BaseState::CalculateDeltaTime() {
    float now = static_cast<float>(Time::time);
    // Measured between action steps, not frames: after skipped actions it covers the whole gap.
    deltaTime = now - lastActionTime;
    lastActionTime = now;
}

void BaseState::HandleAction(AIBehaviors& fsm) {
    CalculateDeltaTime();
    Action(fsm);
}

}  // namespace stin
