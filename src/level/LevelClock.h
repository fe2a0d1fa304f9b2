#pragma once
// The level clock of the HUD: game time since the level's first frame, counted in whole seconds in
// guiskript::cass and shown as minutes and seconds. Each second is counted from the end of the last
// one, not from the frame that noticed it, so no fraction is lost and the clock keeps to game time at
// any frame rate. It stands still while time does, and for good once the level is finished.
#include <string>

namespace stin {

class guiskript;

class LevelClock {
public:
    explicit LevelClock(guiskript& hud) : m_hud(hud) {}
    // Once a frame; also when the level ends, so that the time it stores is the time of its end.
    void tick();

    // "2:05": minutes without leading zeros, seconds always with two digits.
    static std::string format(int minutes, int seconds);
    static std::string format(float wholeSeconds);

private:
    void show();

    guiskript& m_hud;
    bool m_started = false;
    // Game time where the second being counted began; a double, as a float would drift within minutes.
    double m_secondStart = 0.0;
};

}  // namespace stin
