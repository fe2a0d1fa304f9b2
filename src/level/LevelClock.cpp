#include "level/LevelClock.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace stin {

namespace {
// Frame times are floats summed into a double: sixty frames of 1/60 s may fall a hair short of 1 s.
constexpr double kSecondSlack = 1e-6;
}  // namespace

void LevelClock::tick() {
    const double now = Time::time;
    if (!m_started) {
        // The level began where its first frame did.
        m_started = true;
        m_secondStart = now - Time::deltaTime;
        show();
    }
    bool counted = false;
    while (now - m_secondStart >= 1.0 - kSecondSlack) {
        m_secondStart += 1.0;
        m_fields.cass += 1.0f;
        counted = true;
    }
    if (!counted) return;
    m_fields.cas = static_cast<float>(m_secondStart);
    show();
}

void LevelClock::show() {
    const int whole = static_cast<int>(m_fields.cass);
    m_fields.sekundy = whole % 60;
    m_fields.minuty = whole / 60;
    if (Text* label = m_fields.casLabel2) label->text = format(m_fields.minuty, m_fields.sekundy);
}

std::string LevelClock::format(int minutes, int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
    return buf;
}

std::string LevelClock::format(float wholeSeconds) {
    const int s = static_cast<int>(wholeSeconds);
    return format(s / 60, s % 60);
}

}  // namespace stin
