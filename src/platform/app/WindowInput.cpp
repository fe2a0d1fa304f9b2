#include "platform/app/WindowInput.h"

#include <cstdint>

#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/CanvasSystem.h"

namespace stin {

namespace {

constexpr int kMousePointer = 0;

// Canvas pointer ids of fingers: 1 and up, so they never meet the mouse's 0.
int fingerPointer(std::int64_t finger) { return 1 + static_cast<int>(static_cast<std::uint64_t>(finger) % 0x7ffffffe); }

}  // namespace

WindowInput::WindowInput(Engine& engine)
    : m_engine(engine),
      m_router(engine.canvas(), engine.onScreenControls(), engine.input()),
      m_gamepads(engine.input(), engine.onScreenControls(), engine.canvas()) {}

void WindowInput::handle(const WindowEvent& e, bool captured) {
    using T = WindowEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            const bool down = e.type == T::KeyDown;
            // In a menu Tab moves the canvas's focus instead.
            if (down && m_engine.input().bindings().gameKey(e.key) == Key::Tab && !CanvasSystem::keyboardNavigation()) m_capture.tab(captured);
            m_engine.input().reportKey(e.key, down);
            break;
        }
        case T::MouseDown:
        case T::MouseUp: mouseButton(e, e.type == T::MouseDown, captured); break;
        case T::MouseMove:
            if (captured) {
                m_engine.input().reportMouseMotion(e.dx, e.dy);
                m_engine.onScreenControls().addLookMotion(e.dx, e.dy);
            } else {
                m_router.move(kMousePointer, {e.x, e.y});
            }
            break;
        case T::FingerDown: m_router.down(fingerPointer(e.finger), {e.x, e.y}); break;
        case T::FingerMove: m_router.move(fingerPointer(e.finger), {e.x, e.y}); break;
        case T::FingerUp: m_router.up(fingerPointer(e.finger), {e.x, e.y}); break;
        case T::PadButton:
        case T::PadAxis:
        case T::PadRemoved: m_gamepads.handle(e); break;
        default: break;
    }
}

// Captured, the buttons are "Fire1" and "Fire2" (and the middle one's key); free, the left one is a
// pointer for the canvas and the on-screen controls, and a click that neither takes recaptures.
void WindowInput::mouseButton(const WindowEvent& e, bool down, bool captured) {
    if (captured) {
        m_engine.input().reportKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + e.button), down);
        return;
    }
    if (e.button != 0) return;
    if (!down)
        m_router.up(kMousePointer, {e.x, e.y});
    else if (m_router.down(kMousePointer, {e.x, e.y}) == PointerRouter::Taker::Nothing)
        m_capture.clickedIntoGame();
}

bool WindowInput::wantsCapture(bool focused) const {
    // A finished level suspends input while it waits for its panel's buttons: the pointer is theirs.
    const bool inLevel = m_engine.world().findWithTag("Player") != nullptr && !m_engine.input().suspended();
    return m_capture.captured(inLevel, Time::effectiveScale(), focused);
}

void WindowInput::captureChanged(bool captured) {
    m_router.cancel(kMousePointer);
    for (Key k : {Key::Mouse0, Key::Mouse1, Key::Mouse2}) m_engine.input().reportKey(k, false);
    m_engine.onScreenControls().faded = captured;
}

void WindowInput::releaseAll() {
    m_engine.input().releaseAll();
    m_router.cancelAll();
    m_gamepads.releaseAll();
    m_engine.onScreenControls().releaseAll();
    m_engine.onScreenControls().faded = false;
}

}  // namespace stin
