#pragma once
// The settings page, opened from the main menu's options and from the pause screen ("Open" on the
// object that carries it; "Back" or Escape closes it). Four tabs: the keys and mouse buttons (press a
// row, then the new key; a key bound elsewhere is swapped and the line under the tabs says so), the
// gamepad buttons (a press steps the row to the next button, swapping the same way), look and sound (the
// stored "HorizontalFreeLook", "VerticalFreeLook", "Music" and "Sound", and invert-Y) and display and
// touch (full screen, vsync, the frame-rate cap, the touch controls' size and opacity). Every change
// goes through the engine's Settings, which apply and keep it; "Reset to defaults" restores the shipped
// bindings and settings. It builds its rows itself, so a scene only places the object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Image;
class Text;
class Slider;
class Transform;

class SettingsPage final : public Component {
    STIN_COMPONENT(SettingsPage)
    static void describe(TypeBuilder<SettingsPage>& t);

    void start() override;
    void update() override;

    void Open();
    void Back();
    void Tab(int page);
    void Rebind(const std::string& slot);     // waits for the next key
    void MouseButton(int button);             // while waiting: 0 left, 1 right, 2 middle
    void PadNext(const std::string& slot);    // the next pad button
    void Toggle(const std::string& setting);  // "invert_y", "fullscreen", "vsync", "max_fps"
    void LookHorizontal(float value);
    void LookVertical(float value);
    void TouchSize(float value);
    void TouchOpacity(float value);
    void ResetDefaults();

    // Open, or closed by this frame's Escape: the pause screen leaves that key to the page.
    bool holdsBackKey() const;

private:
    void build();
    void refresh();
    void bindKey(int key);
    void say(const std::string& text);
    GameObject* panel() const;

    Ref<GameObject> m_panel;
    std::vector<Ref<GameObject>> m_pages, m_waitButtons, m_idleButtons;
    std::vector<Ref<Image>> m_tabs;
    Ref<Text> m_message;
    std::vector<std::pair<std::string, Ref<Text>>> m_keyRows, m_padRows, m_toggleRows;
    Ref<Slider> m_horizontal, m_vertical, m_touchSize, m_touchOpacity;
    std::string m_waiting;
    long m_closedFrame = -1;
};

}  // namespace stin
