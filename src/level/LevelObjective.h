#pragma once
// What the level being played asks of the player. It sits in a task set, so the level's own text
// replaces the scene's on the HUD as the task set wakes, before the first frame is drawn.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class Text;

class LevelObjective final : public Component {
    STIN_COMPONENT(LevelObjective)
    static void describe(TypeBuilder<LevelObjective>& t);

    void awake() override;

    Ref<Text> label;  // the HUD's objective line
    std::string text;
};

}  // namespace stin
