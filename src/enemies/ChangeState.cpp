/*
 * Plays the state's audio on entry; the action then loads the template, puts a copy at the enemy's
 * position and rotation, and destroys the enemy's object.
 */
#include "enemies/ChangeState.h"

#include "enemies/AIBehaviors.h"
#include "enemies/EnemyConfig.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/scene/Resources.h"

namespace stin {

void ChangeState::describe(TypeBuilder<ChangeState>& t) { STIN_FIELDS(t, changeInto); }
STIN_REGISTER_COMPONENT(ChangeState)

void ChangeState::Init(AIBehaviors& fsm) { fsm.PlayAudio(); }

void ChangeState::Action(AIBehaviors& fsm) {
    Transform& enemy = fsm.transform();
    if (m_failed) return;
    const Prefab* into = Resources::load(changeInto);
    if (!into) {
        // Without what it turns into it stays what it is.
        enemyFault(fsm, *this, "changeInto", "\"" + changeInto + "\" is no template; it stays as it is");
        // Reported once: later action steps return early, while Reason keeps the state running.
        m_failed = true;
        return;
    }
    // The copy comes first, since it takes its place from the enemy's transform.
    instantiate(*into, enemy.position(), enemy.rotation());
    fsm.gameObject().world().destroy(&fsm.gameObject());
}

}  // namespace stin
