/*
 * Reads a level's saved results from Prefs and shows them once, in start. The star icons are
 * cleared first, then the previous level's time decides the lock, and aktivace lights the stars
 * last. References left unset in the scene are skipped.
 */
#include "progression/setStars.h"

#include <cstdio>

#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/LevelResults.h"

namespace stin {

void setStars::describe(TypeBuilder<setStars>& t) {
    STIN_FIELDS(t, level, hvezdy, text, cislovka, zamek, minuty, sekundy);
    t.op("aktivace", &setStars::aktivace);
}

std::string setStars::formatTime(int minutes, int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
    return buf;
}

void setStars::start() {
    for (GameObject* star : hvezdy)
        if (star) star->setActive(false);
    if (level < 1 || level > kLevelCount) return;
    // Level 1 has no level before it, so its lock and badge stay as the scene has them.
    if (level >= 2) {
        // Only the time key opens the next level: a run with no stars still counts as completed.
        const bool locked = Prefs::getInt(levelTimeKey(level - 1)) == kNeverCompleted;
        if (GameObject* lock = zamek) lock->setActive(locked);
        if (GameObject* badge = cislovka) badge->setActive(!locked);
        if (Button* button = getComponent<Button>()) button->setEnabled(!locked);
    }
    const int t = Prefs::getInt(levelTimeKey(level));
    // A time of 125 gives 2 and 5, shown as 2:05; a level never completed shows 0:00.
    minuty = t == kNeverCompleted ? 0 : t / 60;
    sekundy = t == kNeverCompleted ? 0 : t % 60;
    if (Text* label = text) label->text = formatTime(minuty, sekundy);
    aktivace(levelStarsKey(level));
}

void setStars::aktivace(const std::string& j) {
    const int n = Prefs::getInt(j);
    for (int i = 0; i < n && i < static_cast<int>(hvezdy.size()); ++i)
        if (GameObject* star = hvezdy[static_cast<std::size_t>(i)]) star->setActive(true);
}

STIN_REGISTER_COMPONENT(setStars)

}  // namespace stin
