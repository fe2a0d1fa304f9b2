/*
 * Turns one SDL event into one WindowEvent, or answers that there is nothing to pass on.
 * translateEvent switches on the event type and leaves keys, pad buttons and pad axes to three
 * small lookup functions. It keeps no state: the window and drawable sizes come in with each call,
 * and positions go out in drawable pixels whether they came from a mouse or a finger.
 */
#include "platform/render/SdlEvents.h"

#include <algorithm>
#include <optional>

#include "platform/render/SdlApi.h"

namespace stin {

namespace {

// Scancodes name the key's place on the keyboard, not the letter printed on it, so bindings stay
// put when the layout changes. The range cases need Key's letters, Alpha1 to Alpha9 and F1 to F12
// to run in SDL's order without gaps: SDL_SCANCODE_C is A + 2 and becomes Key::A + 2.
std::optional<Key> keyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL puts 0 after 9, outside the 1 to 9 range above.
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        default: return std::nullopt;
    }
}

// Face buttons are named by position, so code that asks for South need not know what letter the
// pad prints there.
WindowEvent::PadButton padButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return WindowEvent::PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return WindowEvent::PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return WindowEvent::PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return WindowEvent::PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return WindowEvent::PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return WindowEvent::PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START: return WindowEvent::PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return WindowEvent::PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return WindowEvent::PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return WindowEvent::PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return WindowEvent::PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return WindowEvent::PadButton::DPadRight;
        // Unlike unknown keys and axes, an unknown button is still reported, as Other.
        default: return WindowEvent::PadButton::Other;
    }
}

std::optional<WindowEvent::PadAxis> padAxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return WindowEvent::PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return WindowEvent::PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return WindowEvent::PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return WindowEvent::PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return WindowEvent::PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return WindowEvent::PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

}  // namespace

// Clears out before anything else, so it holds a default event, not the previous one, when the
// answer is false. With a window 800 wide and a drawable 1600 wide, sx is 2 and a mouse at x = 100
// comes out at 200.
bool translateEvent(const SDL_Event& e, const EventScale& s, WindowEvent& out) {
    out = WindowEvent();
    // Mouse positions in drawable pixels: the canvas lays out in those.
    const float sx = s.drawableWidth / std::max(1.0f, s.windowWidth);
    // The lower limit of 1 keeps a window size of zero from dividing by zero.
    const float sy = s.drawableHeight / std::max(1.0f, s.windowHeight);
    switch (e.type) {
        case SDL_QUIT: out.type = WindowEvent::Type::Quit; return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.type = WindowEvent::Type::Resized;
                // The size comes from the scale, since the event's own numbers are in screen
                // coordinates; the caller must therefore have measured the drawable after the
                // change.
                out.width = static_cast<int>(s.drawableWidth);
                out.height = static_cast<int>(s.drawableHeight);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = WindowEvent::Type::FocusLost;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.type = WindowEvent::Type::FocusGained;
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys make SDL repeat the key-down; only the first press counts.
            if (e.key.repeat) return false;
            std::optional<Key> k = keyOf(e.key.keysym.scancode);
            if (!k) return false;
            out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            out.key = *k;
            return true;
        }
        case SDL_MOUSEMOTION:
            // Mouse events SDL makes up from touches are dropped here as well, or one finger would
            // act twice, as a finger and as a mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = WindowEvent::Type::MouseMove;
            out.x = static_cast<float>(e.motion.x) * sx;
            out.y = static_cast<float>(e.motion.y) * sy;
            // Movement stays in SDL's own units, unlike the position above: with sx = 2, a move of
            // 5 changes x by 10 but gives dx = 5.
            out.dx = static_cast<float>(e.motion.xrel);
            out.dy = static_cast<float>(e.motion.yrel);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            // Buttons are numbered 0 left, 1 right, 2 middle, which differs from SDL's order; side
            // buttons give -1 and are dropped.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
            out.button = b;
            out.x = static_cast<float>(e.button.x) * sx;
            out.y = static_cast<float>(e.button.y) * sy;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::FingerDown
                     : e.type == SDL_FINGERUP   ? WindowEvent::Type::FingerUp
                                                : WindowEvent::Type::FingerMove;
            out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL gives finger positions as a fraction of the window, so they take the drawable
            // size itself and not sx: 0.5 of 1920 is 960.
            out.x = e.tfinger.x * s.drawableWidth;
            out.y = e.tfinger.y * s.drawableHeight;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Press and release share one event type, told apart by down.
            out.type = WindowEvent::Type::PadButton;
            out.pad = e.cbutton.which;
            out.padButton = padButtonOf(e.cbutton.button);
            out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto a = padAxisOf(e.caxis.axis)) {
                out.type = WindowEvent::Type::PadAxis;
                out.pad = e.caxis.which;
                out.padAxis = *a;
                // The raw range is lopsided, -32768 to 32767: full right gives exactly 1, while
                // full left would give -1.00003 without the limit.
                out.value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace stin
