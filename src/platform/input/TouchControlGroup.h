#pragma once
// Touch controls shown and hidden with a scene object, as a HUD shows its control groups while playing
// and hides them while paused: while this component is enabled on an active object its controls are
// shown (hidden with visible false), otherwise the other way round. When it goes with its scene the
// controls are shown again, as a scene without groups expects them.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class TouchControlGroup final : public Component {
    STIN_COMPONENT(TouchControlGroup)
public:
    static void describe(TypeBuilder<TouchControlGroup>& t);

    std::vector<std::string> controls;  // names of the touch-control layer: "Up", "FreeLookTouchPad" ...
    bool visible = true;

    void onEnable() override { apply(visible); }
    void onDisable() override { apply(!visible); }
    void onDestroy() override { apply(true); }

private:
    void apply(bool shown) const;
};

}  // namespace stin
