#pragma once
#include <string>

#include "enemies/BaseState.h"

namespace stin {

// The enemy's tag becomes newTag on entry.
class ChangeTagState : public BaseState {
    STIN_COMPONENT(ChangeTagState)
    static void describe(TypeBuilder<ChangeTagState>& t);

    std::string newTag = "Untagged";

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors&) override {}
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
