#pragma once
// Stands in between the machine and the clip receiver of an enemy with a path agent: a walk or run that
// a state asks for shows as standingState while the agent stands (at the last place the hero was seen,
// at a point it cannot get past), and comes back as soon as it moves again. Everything else is handed
// on as it comes.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class AIAnimationState;
class CharacterAnimator;
class NavMeshAgent;

class LocomotionAnimator final : public Component {
    STIN_COMPONENT(LocomotionAnimator)
    static void describe(TypeBuilder<LocomotionAnimator>& t);

    Ref<CharacterAnimator> characterAnimator;
    Ref<NavMeshAgent> navMeshAgent;  // the agent of its object when not set
    Ref<AIAnimationState> standingState;
    std::vector<std::string> movingClips{"walk", "run"};
    float standingSpeed = 0.15f;  // below it the agent stands
    float movingSpeed = 0.4f;     // above it it moves again

    void awake() override;
    void update() override;
    void OnAnimationState(AIAnimationState* animState);

private:
    void show(AIAnimationState* animState);
    Ref<AIAnimationState> m_requested;
    bool m_standing = false;
};

}  // namespace stin
