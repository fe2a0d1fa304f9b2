#pragma once
// Calling for help: on entry every machine on an object tagged helpTag within helpRadius is sent to its
// help state, toward the caller. Then it waits for its triggers.
#include <string>
#include <vector>

#include "enemies/CooldownableState.h"

namespace stin {

class GetHelpState : public CooldownableState {
    STIN_COMPONENT(GetHelpState)
    static void describe(TypeBuilder<GetHelpState>& t);

    float helpRadius = 30.0f;
    std::string helpTag = "Untagged";

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors&) override {}
    void StateEnded(AIBehaviors&) override {}
    virtual std::vector<GameObject*> GetPotentialHelpers();
    void HelpAnotherFSM(const Vector3& helpTargetPosition, AIBehaviors& otherFSM);
};

}  // namespace stin
