/*
 * Sets three toggles from one index, so that exactly one position is asked for: `SelectMed` passes
 * 1, which gives `med` true and `easy` and `hard` false.
 */
#include "progression/SelectDifficulty.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Toggle.h"

namespace stin {

void SelectDifficulty::describe(TypeBuilder<SelectDifficulty>& t) {
    STIN_FIELDS(t, easy, med, hard);
    t.op("SelectEasy", &SelectDifficulty::SelectEasy)
        .op("SelectMed", &SelectDifficulty::SelectMed)
        .op("SelectHard", &SelectDifficulty::SelectHard);
}

void SelectDifficulty::select(int which) {
    GameObject* toggles[] = {easy, med, hard};
    // An unset object or one without a toggle is skipped.
    for (int i = 0; i < 3; ++i)
        if (Toggle* t = toggles[i] ? toggles[i]->getComponent<Toggle>() : nullptr) t->setIsOn(i == which);
}

STIN_REGISTER_COMPONENT(SelectDifficulty)

}  // namespace stin
