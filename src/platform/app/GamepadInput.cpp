/*
 * Turns window gamepad events into input axes, keys, touch-control holds and canvas presses. Each
 * pad's raw sticks and held buttons are kept apart in a map, and what gets reported is worked out
 * over all pads together. Button changes pass through button(), which applies the player's
 * bindings first, while each stick change makes reportSticks() add everything up again. Unplugging
 * and losing focus use the same two paths, so releases reach the same targets as presses.
 */
#include "platform/app/GamepadInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

namespace {
// A holder id for OnScreenControls::hold that no pointer uses.
constexpr int kPadHolder = -1;
}  // namespace

Vector2 GamepadInput::applyDeadZone(const Vector2& stick) {
    const float m = stick.magnitude();
    // Also keeps a centred stick from dividing by zero below.
    if (m <= kDeadZone) return {};
    // Radial: the direction is kept, only the length is remapped.
    const float scaled = (std::min(m, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
    // A stick at (0.6, 0) has length 0.6, which scales to 0.4 / 0.8 = 0.5 and gives (0.5, 0). A
    // corner reading of (1, 1) is capped to length 1.
    return stick * (scaled / m);
}

GamepadInput::GamepadInput(Input& input, OnScreenControls& controls, CanvasSystem& canvas)
    : m_input(input), m_controls(controls), m_canvas(canvas) {}

void GamepadInput::handle(const WindowEvent& e) {
    using T = WindowEvent::Type;
    if (e.type == T::PadAxis) {
        // A pad gets its entry with its first event, so no event for plugging in is needed.
        Pad& p = m_pads[e.pad];
        switch (e.padAxis) {
            case WindowEvent::PadAxis::LeftX: p.left.x = e.value; break;
            case WindowEvent::PadAxis::LeftY: p.left.y = e.value; break;
            case WindowEvent::PadAxis::RightX: p.right.x = e.value; break;
            case WindowEvent::PadAxis::RightY: p.right.y = e.value; break;
            default: return;  // the triggers have no use yet
        }
        reportSticks();
        // Drift inside the dead zone must not take the device in use away from the keyboard or
        // touch.
        if (applyDeadZone(p.left) != Vector2{} || applyDeadZone(p.right) != Vector2{})
            m_input.setDeviceInUse(InputDevice::Gamepad);
    } else if (e.type == T::PadButton) {
        std::set<WindowEvent::PadButton>& held = m_pads[e.pad].held;
        // A button already held by another pad stays held until both let go.
        auto heldElsewhere = [&] {
            for (const auto& [id, p] : m_pads)
                if (id != e.pad && p.held.count(e.padButton)) return true;
            return false;
        };
        // Repeated presses, and releases of a button not held, stop here. That covers the late
        // release of a button that releaseAll has already let go.
        if (e.down ? !held.insert(e.padButton).second : !held.erase(e.padButton)) return;
        if (!heldElsewhere()) button(e.padButton, e.down);
        // After the button, which may press a touch control on the pad's behalf.
        if (e.down) m_input.setDeviceInUse(InputDevice::Gamepad);
    } else if (e.type == T::PadRemoved) {
        auto it = m_pads.find(e.pad);
        if (it == m_pads.end()) return;
        // Copied because erasing the pad destroys its set. The pad goes first so that the search
        // below sees only the pads that remain.
        const std::set<WindowEvent::PadButton> held = it->second.held;
        m_pads.erase(it);
        for (WindowEvent::PadButton b : held) {
            bool elsewhere = false;
            for (const auto& [id, p] : m_pads) elsewhere |= p.held.count(b) > 0;
            if (!elsewhere) button(b, false);
        }
        // Without this the last tilt of the unplugged pad would stay reported.
        reportSticks();
    }
}

void GamepadInput::releaseAll() {
    for (auto& [id, p] : m_pads) {
        for (WindowEvent::PadButton b : p.held) button(b, false);
        p = Pad();
    }
    reportSticks();
}

void GamepadInput::button(WindowEvent::PadButton pressed, bool down) {
    using P = WindowEvent::PadButton;
    // The cases are the actions after rebinding, not the physical buttons.
    switch (m_input.bindings().gamePad(pressed)) {
        case P::South:
            m_input.reportButton("Jump", down);
            m_canvas.focusPress(down);
            break;
        case P::West: m_controls.hold(kPadHolder, "Attack", down); break;
        case P::East: m_canvas.padButton(PadBinding::East, down); break;
        case P::North: m_canvas.padButton(PadBinding::North, down); break;
        case P::LeftShoulder: m_canvas.padButton(PadBinding::LeftShoulder, down); break;
        case P::RightShoulder: m_canvas.padButton(PadBinding::RightShoulder, down); break;
        case P::Start: m_canvas.padButton(PadBinding::Start, down); break;
        case P::Back: m_canvas.padButton(PadBinding::Back, down); break;
        // Up and down move a menu's focus; left and right are the arrow keys (a shop's carousel, a slider).
        case P::DPadUp:
            // Only the press moves the focus, or each push would step twice.
            if (down) m_canvas.focusStep(-1);
            break;
        case P::DPadDown:
            if (down) m_canvas.focusStep(1);
            break;
        case P::DPadLeft: m_input.reportKey(Key::LeftArrow, down); break;
        case P::DPadRight: m_input.reportKey(Key::RightArrow, down); break;
        default: break;
    }
}

// The dead zone is applied to each pad before adding, so the drift of several idle pads can't add
// up to movement. Two pads pushed to 0.7 after it sum to 1.4, which is clamped to 1. With no pads,
// zeros are reported.
void GamepadInput::reportSticks() {
    Vector2 left, right;
    for (const auto& [id, p] : m_pads) {
        left = left + applyDeadZone(p.left);
        right = right + applyDeadZone(p.right);
    }
    auto clamp = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    // Pads report y downward; "Vertical" is positive forward.
    m_input.reportStick("Horizontal", clamp(left.x));
    m_input.reportStick("Vertical", clamp(-left.y));
    m_controls.setLookStick(clamp(right.x), clamp(right.y));
}

}  // namespace stin
