#include "level/LevelClock.h"

#include <cstdio>

#include "hero/guiskript.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace stin {

void LevelClock::tick() {
    const float now = static_cast<float>(Time::time);
    if (m_ticked && !(now - m_hud.cas > 1.0f)) return;
    m_ticked = true;
    m_hud.cass += 1.0f;
    const int whole = static_cast<int>(m_hud.cass);
    m_hud.sekundy = whole % 60;
    m_hud.minuty = whole / 60;
    if (Text* label = m_hud.casLabel2) label->text = format(m_hud.minuty, m_hud.sekundy);
    m_hud.cas = now;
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
