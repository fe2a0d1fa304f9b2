#pragma once
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace stin {

// A gamepad button that presses an on-screen button, as scenes bind them (climb, sword, bow, pause).
enum class PadBinding { None, East, North, LeftShoulder, RightShoulder, Start, Back };

// Calls its onClick list when a press is released over it; onDown and onUp are called at the press
// and at the release wherever it happens (hold-to-act buttons such as jump).
class Button final : public Selectable {
    STIN_COMPONENT(Button)
public:
    static void describe(TypeBuilder<Button>& t);

    std::vector<Ref<GameObject>> onClickTargets, onDownTargets, onUpTargets;
    std::vector<std::string> onClickOps, onDownOps, onUpOps;
    std::vector<std::string> onClickArgs, onDownArgs, onUpArgs;
    PadBinding padButton = PadBinding::None;

    // A whole tap: down, up and click, as when clicked by path in a scenario.
    void click();

protected:
    void onPress(const Vector2&, const Rect&) override;
    void onRelease(const Vector2&, const Rect&, bool inside) override;
};

}  // namespace stin
