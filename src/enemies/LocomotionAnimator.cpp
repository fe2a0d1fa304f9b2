/*
 * Filters animation requests on their way to the CharacterAnimator. OnAnimationState stores a
 * request and passes it on at once; update then watches the agent's speed and swaps the display
 * between that request and standingState. The gap between the two speed limits keeps a wavering
 * speed from flipping the clip back and forth.
 */
#include "enemies/LocomotionAnimator.h"

#include <algorithm>

#include "enemies/AIAnimationState.h"
#include "enemies/CharacterAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"

namespace stin {

void LocomotionAnimator::describe(TypeBuilder<LocomotionAnimator>& t) {
    STIN_FIELDS(t, characterAnimator, navMeshAgent, standingState, movingClips, standingSpeed, movingSpeed);
    t.op("OnAnimationState", &LocomotionAnimator::OnAnimationState);
}
STIN_REGISTER_COMPONENT(LocomotionAnimator)

void LocomotionAnimator::awake() {
    if (!navMeshAgent) navMeshAgent = getComponent<NavMeshAgent>();
    if (!characterAnimator) characterAnimator = getComponent<CharacterAnimator>();
}

void LocomotionAnimator::show(AIAnimationState* animState) {
    if (CharacterAnimator* c = characterAnimator.get()) c->OnAnimationState(animState);
}

void LocomotionAnimator::OnAnimationState(AIAnimationState* animState) {
    m_requested = animState;
    // A new request shows as asked even if the agent stands; a later update may replace it.
    m_standing = false;
    show(animState);
}

void LocomotionAnimator::update() {
    AIAnimationState* requested = m_requested.get();
    NavMeshAgent* agent = navMeshAgent.get();
    // Carried by script (over a link) with the agent off, it is not standing.
    if (!requested || !agent || !agent->isActiveAndEnabled()) return;
    if (std::find(movingClips.begin(), movingClips.end(), requested->name) == movingClips.end()) return;
    const float speed = agent->velocity().magnitude();
    // With the defaults, 0.1 switches to standing, 0.3 then changes nothing, and 0.5 brings the
    // request back.
    if (!m_standing && speed < standingSpeed && standingState) {
        m_standing = true;
        show(standingState.get());
    } else if (m_standing && speed > movingSpeed) {
        m_standing = false;
        show(requested);
    }
}

}  // namespace stin
