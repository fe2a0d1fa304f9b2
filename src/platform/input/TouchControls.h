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
    static constexpr const char* kLookAxes[] = {"HorizontalFreeLook", "VerticalFreeLook"};

    TouchControls();
    static TouchControls& get();

    // A control or a look-pad axis found once by name, for what is read every frame. The controls are
    // the same in every world (the buttons in the order above, then the pad), so a handle is good in
    // any. An unknown name gives an empty handle, which reads as released and 0.
    struct Handle {
        int control = -1;
        int axis = -1;  // for an axis name: the pad's x (0) or y (1)
        explicit operator bool() const { return control >= 0; }
    };
    static Handle handle(std::string_view name);

    bool getButton(std::string_view name) const { return getButton(handle(name)); }
    bool getButtonDown(std::string_view name) const { return getButtonDown(handle(name)); }
    bool getButtonUp(std::string_view name) const { return getButtonUp(handle(name)); }
    // "HorizontalFreeLook" and "VerticalFreeLook"; 0 for other names.
    float getAxis(std::string_view axis) const { return getAxis(handle(axis)); }
    bool getButton(Handle h) const {
        const ButtonLatch* b = button(h);
        return b && b->isHeld();
    }
    bool getButtonDown(Handle h) const {
        const ButtonLatch* b = button(h);
        return b && b->wentDown();
    }
    bool getButtonUp(Handle h) const {
        const ButtonLatch* b = button(h);
        return b && b->released();
    }
    float getAxis(Handle h) const;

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
    const ButtonLatch* button(Handle h) const {
        return h && h.axis < 0 ? &m_controls[static_cast<std::size_t>(h.control)].button : nullptr;
    }
    std::vector<Control> m_controls;
};

}  // namespace stin
