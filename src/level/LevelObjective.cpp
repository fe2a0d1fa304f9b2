/*
 * Copies the level's own text onto the HUD's line once, on waking; without a label nothing
 * happens.
 */
#include "level/LevelObjective.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace stin {

void LevelObjective::describe(TypeBuilder<LevelObjective>& t) { STIN_FIELDS(t, label, text); }

void LevelObjective::awake() {
    if (Text* line = label) line->text = text;
}

STIN_REGISTER_COMPONENT(LevelObjective)

}  // namespace stin
