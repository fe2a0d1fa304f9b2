#pragma once
// Keys and the named buttons. Devices (the window, the runner) report changes at any time; step 1 of
// the frame samples them, so "went down" and "released" hold for that whole frame. Fixed-step hooks see
// the edges of the frames since the last step instead (ButtonView), so none falls between two steps.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/core/System.h"
#include "platform/input/ButtonLatch.h"
#include "platform/input/InputDevice.h"
#include "platform/input/KeyBindings.h"
#include "platform/math/Vector3.h"

namespace stin {

class Input final : public System {
public:
    Input();
    ~Input() override;
    static Input& get();

    bool getKey(Key k) const { return !m_suspended && m_keys[index(k)].isHeld(); }
    bool getKeyDown(Key k) const { return !m_suspended && m_keys[index(k)].wentDown(); }
    bool getKeyUp(Key k) const { return !m_suspended && m_keys[index(k)].released(); }

    // "Jump" (Space), "Fire1" (Mouse0, LeftControl), "Fire2" (Mouse1, LeftAlt).
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    static bool isButtonName(std::string_view name);

    // "Horizontal" (A/D, arrows) and "Vertical" (W/S, arrows) ramp at 3 units/s toward the pressed
    // value and snap back through 0 on reversal; a gamepad stick is taken when it is pushed further.
    // "Mouse X" is this frame's mouse motion. 0 for other names.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;

    // The scene pointer: a press of the mouse or a finger that neither the canvas nor an on-screen control
    // took, followed until it lifts (one at a time). Screen pixels from the top-left corner.
    bool getPointer() const { return !m_suspended && m_pointer.isHeld(); }
    bool getPointerDown() const { return !m_suspended && m_pointer.wentDown(); }
    bool getPointerUp() const { return !m_suspended && m_pointer.released(); }
    Vector2 pointerPosition() const { return m_pointerAt; }

    // While suspended (a finished level waits for its panel's buttons) every key, button and axis reads
    // as let go; the devices are still followed, and the next scene load ends it.
    void setSuspended(bool on) { m_suspended = on; }
    bool suspended() const { return m_suspended; }

    // The player's bindings turn each reported key into the one the game reads; a change lets go of
    // everything held, so no key stays down under its old meaning.
    const KeyBindings& bindings() const { return m_bindings; }
    void setBindings(const KeyBindings& b);
    // Up is down and down up for the look, as the player chose.
    bool lookInverted() const { return m_lookInverted; }
    void setLookInverted(bool on) { m_lookInverted = on; }
    // The last key reported down as it was pressed, before the bindings (for a page that asks for a
    // new key); Key::Count once taken.
    Key takePressedKey();

    // The device last pressed: keys (and the mouse) say the keyboard; the touch controls and the gamepad
    // say so themselves.
    InputDevice deviceInUse() const { return m_deviceInUse; }
    void setDeviceInUse(InputDevice d) { m_deviceInUse = d; }

    // Device side: keys and mouse buttons as pressed.
    void reportKey(Key k, bool down);
    void reportButton(std::string_view name, bool down);
    void releaseAll();
    void reportStick(std::string_view axis, float value);
    void reportMouseMotion(float dx, float dy);
    // A press on the scene (down), its motion (moved) and its lift, by pointer id; another pointer's
    // press waits until the first has lifted.
    void reportScenePointer(int id, const Vector2& at, bool down);
    void reportScenePointerMove(int id, const Vector2& at);

    void sampleInput() override;
    void fixedStepDone() override;
    void sceneLoaded() override { m_suspended = false; }

private:
    struct Button {
        std::string name;
        std::vector<Key> keys;
        ButtonLatch direct;  // pressed by name (scenarios, gamepads)
        ButtonView view;     // the direct press and the keys together
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    const Button* button(std::string_view name) const;

    struct Axis {
        Key positive, negative, positiveAlt, negativeAlt;
        float value = 0.0f, raw = 0.0f, stick = 0.0f;
    };
    const Axis* axis(std::string_view name) const;

    std::array<ButtonLatch, static_cast<std::size_t>(Key::Count)> m_keys{};
    Axis m_horizontal{Key::D, Key::A, Key::RightArrow, Key::LeftArrow};
    Axis m_vertical{Key::W, Key::S, Key::UpArrow, Key::DownArrow};
    float m_mouseX = 0.0f, m_mouseAccumX = 0.0f;
    ButtonLatch m_pointer;
    int m_pointerId = -1;  // the pointer being followed; -1 for none
    Vector2 m_pointerReported, m_pointerAt;
    std::vector<Button> m_buttons;
    bool m_suspended = false;
    KeyBindings m_bindings;
    bool m_lookInverted = false;
    Key m_pressed = Key::Count;
    InputDevice m_deviceInUse = InputDevice::Keyboard;
};

}  // namespace stin
