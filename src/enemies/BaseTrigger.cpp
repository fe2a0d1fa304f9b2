/*
 * Decides whether a trigger fires and, if so, switches the machine. HandleInit passes a finder
 * down the tree of sub-triggers, each keeping its own if it uses custom tags. HandleEvaluate
 * combines the subclass's Evaluate with the inversion and the sub-triggers, which go through the
 * same HandleEvaluate in turn.
 */
#include "enemies/BaseTrigger.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "enemies/ObjectFinderFields.h"

namespace stin {

void BaseTrigger::describe(TypeBuilder<BaseTrigger>& t) {
    STIN_FIELDS(t, transitionState, parentTrigger, subTriggers, ownsObjectFinder);
    describeObjectFinder(t);
    STIN_FIELDS(t, invertResult);
}
STIN_REGISTER_COMPONENT(BaseTrigger)

// A subclass that makes its own kind of finder replaces this one in its constructor.
BaseTrigger::BaseTrigger() : objectFinder(BaseTrigger::CreateObjectFinder()) {}

std::shared_ptr<TaggedObjectFinder> BaseTrigger::CreateObjectFinder() { return std::make_shared<TaggedObjectFinder>(); }

void BaseTrigger::awake() {
    objectFinder->CacheTransforms(CachePoint::Awake);
    for (const Ref<BaseTrigger>& s : subTriggers)
        if (s) s->parentTrigger = this;
}

void BaseTrigger::HandleInit(AIBehaviors& fsm, const std::shared_ptr<TaggedObjectFinder>& parentObjectFinder) {
    if (objectFinder->useCustomTags)
        ownsObjectFinder = true;
    else
        objectFinder = parentObjectFinder;
    // Done after the choice of finder, so that Init and the sub-triggers start with a list
    // refreshed for this state change.
    objectFinder->CacheTransforms(CachePoint::StateChanged);
    Init(fsm);
    for (const Ref<BaseTrigger>& s : subTriggers)
        if (s) s->HandleInit(fsm, objectFinder);
}

bool BaseTrigger::HandleEvaluate(AIBehaviors& fsm) {
    const bool invert = CanInvertResult() && invertResult;
    bool result = false;
    // The inequality flips the answer when invert is set. A disabled trigger never fires, inverted
    // or not, and its sub-triggers are not evaluated.
    if (enabled() && (Evaluate(fsm) != invert)) result = CheckSubTriggers(fsm);
    objectFinder->CacheTransforms(CachePoint::EveryFrame);
    if (!result) return false;
    ChangeToTransitionState(fsm);
    return true;
}

// No sub-triggers means no further condition. A list holding only empty references yields false
// instead.
bool BaseTrigger::CheckSubTriggers(AIBehaviors& fsm) {
    if (subTriggers.empty()) return true;
    for (const Ref<BaseTrigger>& s : subTriggers)
        if (s && s->HandleEvaluate(fsm)) return true;
    return false;
}

void BaseTrigger::ChangeToTransitionState(AIBehaviors& fsm) { fsm.ChangeActiveState(transitionState); }

void BaseTrigger::AddSubTrigger(BaseTrigger* subTrigger) {
    subTriggers.emplace_back(subTrigger);
    if (subTrigger) subTrigger->parentTrigger = this;
}

}  // namespace stin
