/*
 * When the hero's collider enters, pairs objekty with volba by index to switch objects on or off,
 * then leaves a timed call to hide entry 0.
 */
#include "level/TutorialTriggers.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace stin {

namespace {
constexpr std::size_t kSwitched = 5;
constexpr float kNoticeSeconds = 8.0f;
}  // namespace

void TutorialTriggers::describe(TypeBuilder<TutorialTriggers>& t) {
    STIN_FIELDS(t, objekty, volba);
    t.op("ZpravaHide", &TutorialTriggers::ZpravaHide);
}

void TutorialTriggers::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    // At most five entries are switched, and one without a volba beside it is turned off: volba
    // {true} with two objects shows entry 0 and hides entry 1.
    for (std::size_t i = 0; i < kSwitched && i < objekty.size(); ++i)
        if (objekty[i]) objekty[i]->setActive(i < volba.size() && volba[i]);
    gameObject().setActive(false);
    cancelInvoke("ZpravaHide");
    invoke("ZpravaHide", kNoticeSeconds);
}

void TutorialTriggers::ZpravaHide() {
    if (!objekty.empty() && objekty[0]) objekty[0]->setActive(false);
}

STIN_REGISTER_COMPONENT(TutorialTriggers)

}  // namespace stin
