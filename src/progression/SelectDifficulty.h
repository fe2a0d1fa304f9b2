#pragma once
// A three-way difficulty toggle group: each operation turns one toggle on and the other two off. It
// stores nothing; the toggles' own handlers do.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class SelectDifficulty final : public Component {
    STIN_COMPONENT(SelectDifficulty)
    static void describe(TypeBuilder<SelectDifficulty>& t);

    void SelectEasy() { select(0); }
    void SelectMed() { select(1); }
    void SelectHard() { select(2); }

    Ref<GameObject> easy, med, hard;  // each carries a toggle

private:
    void select(int which);
};

}  // namespace stin
