#pragma once
// The level clock of the HUD: game time since the level's first frame, counted in whole seconds in
// cass and shown as minutes and seconds. Each second is counted from the end of the last
// one, not from the frame that noticed it, so no fraction is lost and the clock keeps to game time at
// any frame rate. It stands still while time does, and for good once the level is finished.
#include <string>

#include "platform/core/Object.h"

namespace stin {

class Text;

// The clock's fields of the HUD, where scenes set them.
struct LevelClockFields {
    float cas = 0.0f;   // game time of the last clock tick
    float cass = 0.0f;  // whole seconds on the level clock
    int sekundy = 0, minuty = 0;
    Ref<Text> casLabel2;
};

class LevelClock {
public:
    explicit LevelClock(LevelClockFields& clock) : m_fields(clock) {}
    // Once a frame; also when the level ends, so that the time it stores is the time of its end.
    void tick();

    // "2:05": minutes without leading zeros, seconds always with two digits.
    static std::string format(int minutes, int seconds);
    static std::string format(float wholeSeconds);

private:
    void show();

    LevelClockFields& m_fields;
    bool m_started = false;
    // Game time where the second being counted began; a double, as a float would drift within minutes.
    double m_secondStart = 0.0;
};

}  // namespace stin
