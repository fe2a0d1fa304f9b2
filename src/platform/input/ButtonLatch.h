#pragma once
#include "platform/core/Time.h"

namespace stin {

// What code sees of one button. Per-frame code sees the frame's view, which holds from one sample to
// the next. Fixed-step code sees its own: an edge holds until a fixed step has run, so a frame without
// a step loses none, and a press released before any step saw it still counts as held for one step.
struct ButtonView {
    bool held = false, down = false, up = false;  // the frame's view

    void set(bool nowHeld, bool wentDown, bool released) {
        held = nowHeld;
        down = wentDown;
        up = released;
        m_stepDown |= wentDown;
        m_stepUp |= released;
    }
    void stepDone() { m_stepDown = m_stepUp = false; }

    bool isHeld() const { return Time::inFixedStep ? held || m_stepDown : held; }
    bool wentDown() const { return Time::inFixedStep ? m_stepDown : down; }
    bool released() const { return Time::inFixedStep ? m_stepUp : up; }

private:
    bool m_stepDown = false, m_stepUp = false;
};

// One button's state: devices report at any time, the frame samples once. A press and release between
// two samples still reads as went down and released in that frame.
struct ButtonLatch : ButtonView {
    void report(bool pressed) {
        if (pressed && !m_reported) m_pressed = true;
        if (!pressed && m_reported) m_released = true;
        m_reported = pressed;
    }
    void sample() {
        set(m_reported, m_pressed, m_released);
        m_pressed = m_released = false;
    }

private:
    bool m_reported = false, m_pressed = false, m_released = false;
};

}  // namespace stin
