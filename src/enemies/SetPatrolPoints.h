#pragma once
// Hands a patrol route (a group of points) to the first patrol state of the enemy's machine when the
// enemy is created, so that copies of one enemy can each walk a route of their own.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class SetPatrolPoints final : public Component {
    STIN_COMPONENT(SetPatrolPoints)
    static void describe(TypeBuilder<SetPatrolPoints>& t);

    Ref<Transform> patrolPoints;  // a patrol-point group

    void awake() override;
};

}  // namespace stin
