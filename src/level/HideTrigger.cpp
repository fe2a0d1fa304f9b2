/*
 * Switches its own object off in one of two ways: on waking when the stored "tutorial" is 1, or
 * when a collider tagged "Player" enters, which also stops the animators under Tutorial.
 */
#include "level/HideTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"

namespace stin {

void HideTrigger::describe(TypeBuilder<HideTrigger>& t) { STIN_FIELDS(t, Tutorial); }

void HideTrigger::awake() {
    if (Prefs::getInt("tutorial") == 1) gameObject().setActive(false);
}

void HideTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    gameObject().setActive(false);
    if (!Tutorial) return;
    // Without Tutorial only the volume itself goes; a child without an Animator is passed over.
    for (Transform* child : Tutorial->children())
        if (Animator* a = child->gameObject().getComponent<Animator>()) a->play("stop");
}

STIN_REGISTER_COMPONENT(HideTrigger)

}  // namespace stin
