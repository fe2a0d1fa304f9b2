#pragma once
// A label of the level-complete panel: when the panel shows, it shows the run's time from the HUD's
// level clock (the time the level's end stores), as the clock does.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class LevelTimeLabel final : public Component {
    STIN_COMPONENT(LevelTimeLabel)
    static void describe(TypeBuilder<LevelTimeLabel>& t);

    void onEnable() override;

    std::string prefix = "Time ";
};

}  // namespace stin
