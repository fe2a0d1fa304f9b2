/*
 * Polls the path agent for its off-mesh link flag: Init settles which agent to watch, and Evaluate
 * only reads from it.
 */
#include "enemies/IsOnOffMeshLinkTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"

namespace stin {

void IsOnOffMeshLinkTrigger::describe(TypeBuilder<IsOnOffMeshLinkTrigger>& t) {
    STIN_FIELDS(t, navMeshAgent, hasNavMeshAgent);
}
STIN_REGISTER_COMPONENT(IsOnOffMeshLinkTrigger)

void IsOnOffMeshLinkTrigger::Init(AIBehaviors& fsm) {
    if (!navMeshAgent) navMeshAgent = fsm.navMeshAgent;
    // Set only in Init: an agent assigned later stays ignored until Init runs again.
    hasNavMeshAgent = navMeshAgent.get() != nullptr;
}

bool IsOnOffMeshLinkTrigger::Evaluate(AIBehaviors&) {
    NavMeshAgent* agent = navMeshAgent.get();
    return hasNavMeshAgent && agent && agent->isOnOffMeshLink();
}

}  // namespace stin
