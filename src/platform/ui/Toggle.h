#pragma once
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace stin {

class ToggleGroup;

// On or off, flipped by a tap. In a group at most one toggle is on; unless the group allows it, the one
// that is on cannot be switched off by a tap. Every change calls onValueChanged with 1 or 0.
class Toggle final : public Selectable {
    STIN_COMPONENT(Toggle)
public:
    static void describe(TypeBuilder<Toggle>& t);

    Ref<ToggleGroup> group;
    Color boxColor = Color::white();
    Color checkColor{0.1f, 0.1f, 0.1f, 1.0f};

    std::vector<Ref<GameObject>> onValueChangedTargets;
    std::vector<std::string> onValueChangedOps;
    std::vector<std::string> onValueChangedArgs;

    bool isOn() const { return m_on; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { m_on = on; }
    // What a tap does.
    void tap();

    static const std::vector<Toggle*>& all();
    void onEnable() override;
    void onDisable() override;

protected:
    void onRelease(const Vector2&, const Rect&, bool inside) override {
        if (inside) tap();
    }

private:
    bool m_on = false;
};

}  // namespace stin
