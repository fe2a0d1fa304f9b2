#pragma once
// The on-screen control layer, read by name: the buttons "Up", "Down", "Left", "Right", "Attack" and
// "weaponShuriken" (held, went down, released) and the look pad "FreeLookTouchPad" with its axes
// "HorizontalFreeLook" and "VerticalFreeLook". Fingers, the mouse, gamepads and scenarios report into it;
// step 1 samples it like the keyboard, and fixed steps see its buttons' edges as they see the keys'.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"
#include "platform/input/ButtonLatch.h"

namespace stin {

class TouchControls final : public System {
public:
    static constexpr const char* kLookPad = "FreeLookTouchPad";
    static constexpr const char* kButtons[] = {"Up", "Down", "Left", "Right", "Attack", "weaponShuriken"};

    TouchControls();
    static TouchControls& get();

    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // "HorizontalFreeLook" and "VerticalFreeLook"; 0 for other names.
    float getAxis(std::string_view axis) const;

    // Swipe-in: a finger that lands elsewhere and slides onto the pad starts driving it.
    void setSwipeIn(std::string_view control, bool on);
    bool swipeIn(std::string_view control) const;
    void setVisible(std::string_view control, bool visible);
    bool visible(std::string_view control) const;
    // A control whose image is hidden is not drawn but still takes input, so a finger holding it keeps it.
    void setImageShown(std::string_view control, bool shown);
    bool imageShown(std::string_view control) const;
    bool hasControl(std::string_view control) const;

    // Device side. The pad's values hold until the next report.
    void reportButton(std::string_view name, bool down);
    void reportPad(std::string_view name, float x, float y);
    void releaseAll();

    void sampleInput() override;
    void fixedStepDone() override;

    struct Control {
        std::string name;
        bool isPad = false;
        bool visible = true;
        bool imageShown = true;
        bool swipeIn = false;
        ButtonLatch button;
        float reportedX = 0, reportedY = 0, x = 0, y = 0;
    };
    const std::vector<Control>& controls() const { return m_controls; }

private:
    Control* find(std::string_view name);
    const Control* find(std::string_view name) const;
    std::vector<Control> m_controls;
};

}  // namespace stin
