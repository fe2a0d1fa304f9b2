/*
 * Writes the run's time into the Text on its own object whenever it is enabled, not every frame.
 */
#include "level/LevelTimeLabel.h"

#include "level/LevelClock.h"
#include "level/guiskript.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace stin {

void LevelTimeLabel::describe(TypeBuilder<LevelTimeLabel>& t) { STIN_FIELDS(t, prefix); }

void LevelTimeLabel::onEnable() {
    Text* label = getComponent<Text>();
    GameObject* gui = World::current().findWithTag("gui");
    const guiskript* hud = gui ? gui->getComponent<guiskript>() : nullptr;
    // With cass at 125 and the default prefix this reads "Time 2:05".
    if (label && hud) label->text = prefix + LevelClock::format(hud->cass);
}

STIN_REGISTER_COMPONENT(LevelTimeLabel)

}  // namespace stin
