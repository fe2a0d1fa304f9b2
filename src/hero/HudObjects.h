#pragma once
// Scene objects that HUD lists hold by role index. Scenes may leave entries out or empty: showing or
// hiding one that is not there does nothing, and it reads as hidden.
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"

namespace stin {

inline void setShown(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) {
    if (i < list.size())
        if (GameObject* o = list[i]) o->setActive(on);
}

inline bool isShown(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    if (i >= list.size()) return false;
    const GameObject* o = list[i];
    return o && o->activeSelf();
}

}  // namespace stin
