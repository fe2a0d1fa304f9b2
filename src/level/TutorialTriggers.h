#pragma once
// A tutorial volume that, when the hero walks in, gives each of its objects the active state set beside
// it, goes away, and hides the first object (a notice) 8 s later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class TutorialTriggers final : public Component {
    STIN_COMPONENT(TutorialTriggers)
    static void describe(TypeBuilder<TutorialTriggers>& t);

    void onTriggerEnter(Collider& other) override;
    void ZpravaHide();

    std::vector<Ref<GameObject>> objekty;
    std::vector<bool> volba;  // the active state to give each of objekty
};

}  // namespace stin
