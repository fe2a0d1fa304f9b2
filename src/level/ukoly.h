#pragma once
// The level's tasks: a campaign scene holds two levels, and this switches on the task set of the one
// being played when its object is created, before the scene starts: entry 0 for the odd level of the
// scene, entry 1 for the even one, by the stored "level". It never switches a set off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class ukoly final : public Component {
    STIN_COMPONENT(ukoly)
    static void describe(TypeBuilder<ukoly>& t);

    void awake() override;
    // The task set a level uses: 0 or 1, or -1 for none (0, 41 and beyond, negative).
    static int taskSet(int level);

    std::vector<Ref<GameObject>> obj;
};

}  // namespace stin
