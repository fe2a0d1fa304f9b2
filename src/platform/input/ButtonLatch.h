#pragma once

namespace stin {

// One button's state: devices report at any time, the frame samples once. A press and release between
// two samples still reads as went down and released in that frame.
struct ButtonLatch {
    bool held = false, down = false, up = false;  // what the frame sees

    void report(bool pressed) {
        if (pressed && !m_reported) m_pressed = true;
        if (!pressed && m_reported) m_released = true;
        m_reported = pressed;
    }
    void sample() {
        down = m_pressed;
        up = m_released;
        held = m_reported;
        m_pressed = m_released = false;
    }

private:
    bool m_reported = false, m_pressed = false, m_released = false;
};

}  // namespace stin
