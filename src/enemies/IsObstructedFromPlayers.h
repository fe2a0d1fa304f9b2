#pragma once
// Fires unless the enemy's eye has a free line to a listed player within maximumCheckDistance; anything
// on the sight layers counts, the player's own collider included.
#include "enemies/BaseTrigger.h"

namespace stin {

class IsObstructedFromPlayers final : public BaseTrigger {
    STIN_COMPONENT(IsObstructedFromPlayers)
    static void describe(TypeBuilder<IsObstructedFromPlayers>& t);

    float maximumCheckDistance = 100.0f;

    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
