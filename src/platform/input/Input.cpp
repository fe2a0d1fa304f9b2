/*
 * Turns device reports, which may arrive at any time, into state that holds still for a frame. The
 * report calls only latch presses, releases, stick values and motion; sampleInput then publishes
 * them once per frame, and the getters read what it published. Keys are sampled first because axes
 * and named buttons are derived from them. While input is suspended the axis and button getters
 * answer zero or false, though sampling goes on.
 */
#include "platform/input/Input.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace stin {

Input::Input()
    : m_buttons{{"Jump", {Key::Space}, {}, {}},
                {"Fire1", {Key::Mouse0, Key::LeftControl}, {}, {}},
                {"Fire2", {Key::Mouse1, Key::LeftAlt}, {}, {}}} {}

Input::~Input() = default;

Input& Input::get() {
    Input* i = World::current().system<Input>();
    assert(i && "The world has no Input; the engine adds one at start-up");
    return *i;
}

// Remembers the key as the device sent it, before the bindings apply, but files its state under
// the game key it is bound to.
void Input::reportKey(Key k, bool down) {
    if (k >= Key::Count) return;
    if (down) {
        m_pressed = k;
        m_deviceInUse = InputDevice::Keyboard;
    }
    m_keys[index(m_bindings.gameKey(k))].report(down);
}

void Input::setBindings(const KeyBindings& b) {
    // Must come before the swap: a key held across it would report its release under its new game
    // key and leave the old one held.
    releaseAll();
    m_bindings = b;
}

// Key::Count stands for no press since the last call; of several presses the latest wins.
Key Input::takePressedKey() { return std::exchange(m_pressed, Key::Count); }

void Input::reportButton(std::string_view name, bool down) {
    for (Button& b : m_buttons)
        if (b.name == name) b.direct.report(down);
}

void Input::releaseAll() {
    for (ButtonLatch& s : m_keys) s.report(false);
    for (Button& b : m_buttons) b.direct.report(false);
    m_pointer.report(false);
    m_pointerId = -1;
}

void Input::reportScenePointer(int id, const Vector2& at, bool down) {
    if (down) {
        // The first pointer down owns the scene pointer until it lifts. With 0 down, a press by 1
        // is dropped here, and its later release fails the id check below.
        if (m_pointerId >= 0 && m_pointerId != id) return;
        m_pointerId = id;
        m_pointerReported = at;
    } else {
        if (id != m_pointerId) return;
        // It lifts where it last moved to, so a cancelled press is not taken for a drag.
        m_pointerId = -1;
    }
    m_pointer.report(down);
}

void Input::reportScenePointerMove(int id, const Vector2& at) {
    if (id == m_pointerId) m_pointerReported = at;
}

namespace {
constexpr float kAxisSpeed = 3.0f;       // units per second, toward the pressed value and back to 0
constexpr float kMouseSensitivity = 0.1f;  // axis units per pixel
}  // namespace

void Input::reportStick(std::string_view name, float value) {
    if (name == "Horizontal") m_horizontal.stick = value;
    if (name == "Vertical") m_vertical.stick = value;
}

void Input::reportMouseMotion(float dx, float) { m_mouseAccumX += dx; }

const Input::Axis* Input::axis(std::string_view name) const {
    if (name == "Horizontal") return &m_horizontal;
    if (name == "Vertical") return &m_vertical;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    if (m_suspended) return 0.0f;
    if (name == "Mouse X") return m_mouseX;
    const Axis* a = axis(name);
    if (!a) return 0.0f;
    // The stronger source wins with its sign: stick -0.4 against keys at 0.25 gives -0.4.
    return std::fabs(a->stick) > std::fabs(a->value) ? a->stick : a->value;
}

float Input::getAxisRaw(std::string_view name) const {
    if (m_suspended) return 0.0f;
    if (name == "Mouse X") return m_mouseX;
    const Axis* a = axis(name);
    if (!a) return 0.0f;
    return std::fabs(a->stick) > std::fabs(a->raw) ? a->stick : a->raw;
}

void Input::sampleInput() {
    for (ButtonLatch& s : m_keys) s.sample();
    m_pointer.sample();
    m_pointerAt = m_pointerReported;
    const float dt = Time::unscaledDeltaTime;
    for (Axis* a : {&m_horizontal, &m_vertical}) {
        float target = 0.0f;
        if (m_keys[index(a->positive)].held || m_keys[index(a->positiveAlt)].held) target += 1.0f;
        if (m_keys[index(a->negative)].held || m_keys[index(a->negativeAlt)].held) target -= 1.0f;
        a->raw = target;
        // Reversing starts from zero instead of gliding back: at 0.6 with the negative key
        // pressed, a 1/60 s frame ends at -0.05.
        if (target != 0.0f && a->value != 0.0f && (target > 0.0f) != (a->value > 0.0f)) a->value = 0.0f;
        a->value = Mathf::moveTowards(a->value, target, kAxisSpeed * dt);
    }
    m_mouseX = m_mouseAccumX * kMouseSensitivity;
    m_mouseAccumX = 0.0f;
    for (Button& b : m_buttons) {
        b.direct.sample();
        // Edges come from the merged state, so pressing LeftControl while Mouse0 already holds
        // Fire1 gives no second down.
        const bool was = b.view.held;
        bool pressed = b.direct.down;
        bool held = b.direct.held;
        for (Key k : b.keys) {
            held |= m_keys[index(k)].held;
            pressed |= m_keys[index(k)].down;
        }
        // A tap inside one frame goes down and is released in that frame.
        b.view.set(held, !was && (held || pressed), !held && (was || pressed));
    }
}

// Ends the edges kept for fixed steps; otherwise the next step would see the same press again. The
// frame's view is untouched.
void Input::fixedStepDone() {
    for (ButtonLatch& s : m_keys) s.stepDone();
    for (Button& b : m_buttons) b.view.stepDone();
}

const Input::Button* Input::button(std::string_view name) const {
    for (const Button& b : m_buttons)
        if (b.name == name) return &b;
    return nullptr;
}

bool Input::isButtonName(std::string_view name) {
    static const Input defaults;
    return defaults.button(name) != nullptr;
}
bool Input::getButton(std::string_view name) const {
    const Button* b = button(name);
    return !m_suspended && b && b->view.isHeld();
}
bool Input::getButtonDown(std::string_view name) const {
    const Button* b = button(name);
    return !m_suspended && b && b->view.wentDown();
}
bool Input::getButtonUp(std::string_view name) const {
    const Button* b = button(name);
    return !m_suspended && b && b->view.released();
}

}  // namespace stin
