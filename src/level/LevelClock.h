#pragma once
// The level clock of the HUD: once a frame, when more than a second of game time has passed since its
// last tick, it counts one more whole second in guiskript::cass and shows it as minutes and seconds.
// The fraction beyond the second is dropped, so the clock runs a little slower than game time.
#include <string>

namespace stin {

class guiskript;

class LevelClock {
public:
    explicit LevelClock(guiskript& hud) : m_hud(hud) {}
    void tick();

    // "2:05": minutes without leading zeros, seconds always with two digits.
    static std::string format(int minutes, int seconds);
    static std::string format(float wholeSeconds);

private:
    guiskript& m_hud;
    // The level's first frame ticks even when the game has run for less than a second.
    bool m_ticked = false;
};

}  // namespace stin
