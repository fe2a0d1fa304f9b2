#pragma once
// A condition that moves the machine to its transition state. Sub-triggers are a further condition: a
// trigger with sub-triggers fires only when one of them fires too (and that one changes state first).
#include <memory>
#include <vector>

#include "enemies/SavableComponent.h"
#include "enemies/TaggedObjectFinder.h"

namespace stin {

class AIBehaviors;
class BaseState;

class BaseTrigger : public SavableComponent {
    STIN_COMPONENT(BaseTrigger)
    static void describe(TypeBuilder<BaseTrigger>& t);
    BaseTrigger();

    Ref<BaseState> transitionState;
    Ref<BaseTrigger> parentTrigger;
    std::vector<Ref<BaseTrigger>> subTriggers;
    bool ownsObjectFinder = false;
    std::shared_ptr<TaggedObjectFinder> objectFinder;
    bool invertResult = false;

    virtual std::shared_ptr<TaggedObjectFinder> CreateObjectFinder();
    virtual void Init(AIBehaviors&) {}
    virtual bool Evaluate(AIBehaviors& fsm) = 0;
    void awake() override;
    virtual bool CanInvertResult() { return true; }
    virtual void ChangeToTransitionState(AIBehaviors& fsm);

    void HandleInit(AIBehaviors& fsm, const std::shared_ptr<TaggedObjectFinder>& parentObjectFinder);
    bool HandleEvaluate(AIBehaviors& fsm);
    bool CheckSubTriggers(AIBehaviors& fsm);
    void AddSubTrigger(BaseTrigger* subTrigger);
};

}  // namespace stin
