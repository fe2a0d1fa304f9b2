#include "platform/input/Input.h"

#include <cassert>

#include "platform/core/World.h"

namespace stin {

Input::Input()
    : m_buttons{{"Jump", {Key::Space}, {}},
                {"Fire1", {Key::Mouse0, Key::LeftControl}, {}},
                {"Fire2", {Key::Mouse1, Key::LeftAlt}, {}}} {}

Input::~Input() = default;

Input& Input::get() {
    Input* i = World::current().system<Input>();
    assert(i && "The world has no Input; the engine adds one at start-up");
    return *i;
}

void Input::report(State& s, bool down) {
    if (down && !s.reported) s.pressedSinceSample = true;
    if (!down && s.reported) s.releasedSinceSample = true;
    s.reported = down;
}

// A press and release between two samples still shows as went down and released in one frame.
void Input::sample(State& s) {
    s.down = s.pressedSinceSample;
    s.up = s.releasedSinceSample;
    s.held = s.reported;
    s.pressedSinceSample = s.releasedSinceSample = false;
}

void Input::reportKey(Key k, bool down) { report(m_keys[index(k)], down); }

void Input::reportButton(std::string_view name, bool down) {
    for (Button& b : m_buttons)
        if (b.name == name) report(b.direct, down);
}

void Input::releaseAll() {
    for (State& s : m_keys) report(s, false);
    for (Button& b : m_buttons) report(b.direct, false);
}

void Input::sampleInput() {
    for (State& s : m_keys) sample(s);
    for (Button& b : m_buttons) {
        sample(b.direct);
        bool was = b.held;
        bool pressed = b.direct.down;
        b.held = b.direct.held;
        for (Key k : b.keys) {
            b.held |= m_keys[index(k)].held;
            pressed |= m_keys[index(k)].down;
        }
        // A tap inside one frame goes down and is released in that frame.
        b.down = !was && (b.held || pressed);
        b.up = !b.held && (was || pressed);
    }
}

const Input::Button* Input::button(std::string_view name) const {
    for (const Button& b : m_buttons)
        if (b.name == name) return &b;
    return nullptr;
}

bool Input::isButtonName(std::string_view name) { return name == "Jump" || name == "Fire1" || name == "Fire2"; }
bool Input::getButton(std::string_view name) const {
    const Button* b = button(name);
    return b && b->held;
}
bool Input::getButtonDown(std::string_view name) const {
    const Button* b = button(name);
    return b && b->down;
}
bool Input::getButtonUp(std::string_view name) const {
    const Button* b = button(name);
    return b && b->up;
}

}  // namespace stin
