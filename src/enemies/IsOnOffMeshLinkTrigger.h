#pragma once
// Fires while the enemy's path agent stands on an off-mesh link, waiting to be carried across.
#include "enemies/BaseTrigger.h"

namespace stin {

class NavMeshAgent;

class IsOnOffMeshLinkTrigger final : public BaseTrigger {
    STIN_COMPONENT(IsOnOffMeshLinkTrigger)
    static void describe(TypeBuilder<IsOnOffMeshLinkTrigger>& t);

    Ref<NavMeshAgent> navMeshAgent;
    bool hasNavMeshAgent = false;

    void Init(AIBehaviors& fsm) override;
    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
