/*
 * Picks one entry of obj by the stored level's parity and activates it; a level out of range or a
 * list too short changes nothing.
 */
#include "level/ukoly.h"

#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "progression/LevelResults.h"

namespace stin {

void ukoly::describe(TypeBuilder<ukoly>& t) { STIN_FIELDS(t, obj); }

int ukoly::taskSet(int level) {
    if (level < 1 || level > kLevelCount) return -1;
    // Level 7 gives 0, level 8 gives 1.
    return level % 2 == 1 ? 0 : 1;
}

void ukoly::awake() {
    const int set = taskSet(Prefs::getInt("level"));
    if (set < 0 || static_cast<std::size_t>(set) >= obj.size()) return;
    if (GameObject* tasks = obj[static_cast<std::size_t>(set)]) tasks->setActive(true);
}

STIN_REGISTER_COMPONENT(ukoly)

}  // namespace stin
