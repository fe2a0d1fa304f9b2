#pragma once
// One state of an enemy's machine. A state's triggers are tested in its reason step; the first that fires
// changes the state and the action is skipped that tick. Concrete states give Init (on entry), Reason
// (keep running?), Action (each tick) and StateEnded (on exit).
#include <memory>
#include <string>
#include <vector>

#include "enemies/SavableComponent.h"
#include "enemies/TaggedObjectFinder.h"

namespace stin {

class AIBehaviors;
class AIAnimationState;
class AIAnimationStates;
class BaseTrigger;

class BaseState : public SavableComponent {
    STIN_COMPONENT(BaseState)
    static void describe(TypeBuilder<BaseState>& t);
    BaseState();

    bool isEnabled = true;
    std::string name;
    std::vector<Ref<BaseTrigger>> triggers;
    bool ownsObjectFinder = false;
    std::shared_ptr<TaggedObjectFinder> objectFinder;
    float movementSpeed = 1.0f;
    float rotationSpeed = 360.0f;
    float lastActionTime = 0.0f;
    float deltaTime = 0.0f;
    Ref<AIAnimationStates> animationStatesComponent;
    std::vector<Ref<AIAnimationState>> animationStates{Ref<AIAnimationState>()};
    std::string audioClip;  // a sound of content/sounds; empty: none
    float audioVolume = 1.0f;
    float audioPitch = 1.0f;
    float audioPitchRandomness = 0.0f;
    bool loopAudio = false;

    virtual void Init(AIBehaviors& fsm) = 0;
    virtual bool Reason(AIBehaviors& fsm) = 0;
    virtual void Action(AIBehaviors& fsm) = 0;
    virtual void StateEnded(AIBehaviors& fsm) = 0;
    virtual std::shared_ptr<TaggedObjectFinder> CreateObjectFinder();
    void awake() override;
    virtual void InitState(AIBehaviors& fsm);
    virtual void HandleAction(AIBehaviors& fsm);
    virtual bool RotatesTowardTarget() { return false; }

    void InitObjectFinder(AIBehaviors& fsm);
    void EndState(AIBehaviors& fsm) { StateEnded(fsm); }
    void InitTriggers(AIBehaviors& fsm);
    bool HandleReason(AIBehaviors& fsm);
    bool CheckTriggers(AIBehaviors& fsm);
    void CalculateDeltaTime();
    void PlayRandomAnimation(AIBehaviors& fsm);
    // The text form of a state.
    const std::string& ToString() const { return name; }
};

// The index PlayRandomAnimation picks for a random value r in [0, 1] among count animations.
int randomAnimationIndex(float r, int count);

}  // namespace stin
