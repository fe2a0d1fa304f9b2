#pragma once
// The base of the enemy machine, its states and its triggers: an identifying number, handed out once.
// Nothing saves or restores machines; the ids exist for identification only.
#include "platform/core/Component.h"

namespace stin {

class SavableComponent : public Component {
    STIN_COMPONENT(SavableComponent)
    static void describe(TypeBuilder<SavableComponent>& t);

    int saveId = -1;  // -1: not yet assigned

    int GetSaveID();
    void SetSaveID(int id);
};

// The counter behind the ids.
struct SaveIdDistributor {
    static inline int currentId = 0;
    // The id unchanged, or for -1 the next number.
    static int GetId(int id);
};

}  // namespace stin
