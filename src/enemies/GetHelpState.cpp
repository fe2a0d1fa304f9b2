/*
 * Calls for help once, on entry: it gathers the tagged objects, drops those too far away and
 * forces the machines of the rest into their HelpState. The meeting point travels through the
 * helper's own helpPoint field.
 */
#include "enemies/GetHelpState.h"

#include "enemies/AIBehaviors.h"
#include "enemies/HelpState.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void GetHelpState::describe(TypeBuilder<GetHelpState>& t) { STIN_FIELDS(t, helpRadius, helpTag); }
STIN_REGISTER_COMPONENT(GetHelpState)

std::vector<GameObject*> GetHelpState::GetPotentialHelpers() { return gameObject().world().findObjectsWithTag(helpTag); }

void GetHelpState::Init(AIBehaviors& fsm) {
    const Vector3 my = fsm.transform().position();
    for (GameObject* helper : GetPotentialHelpers()) {
        const Vector3 at = helper->transform().position();
        // A helper at exactly helpRadius is already out of reach.
        if (Vector3::distance(at, my) >= helpRadius) continue;
        // Under or above the caller, at the helper's own height.
        if (AIBehaviors* other = helper->getComponent<AIBehaviors>()) HelpAnotherFSM({my.x, at.y, my.z}, *other);
    }
    fsm.PlayAudio();
    fsm.gameObject().sendMessage("OnGetHelp");
    TriggerCooldown();
}

void GetHelpState::HelpAnotherFSM(const Vector3& helpTargetPosition, AIBehaviors& otherFSM) {
    HelpState* help = otherFSM.GetState<HelpState>();
    if (!help) return;
    // Written before the state change, so the state never starts with an old point. A helper
    // already answering another call is redirected to this one.
    help->helpPoint = helpTargetPosition;
    otherFSM.ChangeActiveState(help);
}

}  // namespace stin
