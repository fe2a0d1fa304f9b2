#pragma once
// The HUD's screens: the pause screen with its two options pages, the death screen and the hint panel,
// and the back key (Escape) that pauses unless a screen that holds it off is up.
namespace stin {

class guiskript;

class LevelScreens {
public:
    explicit LevelScreens(guiskript& hud) : m_hud(hud) {}

    // Once a frame, before the clock ticks.
    void backKey();
    void pauseGame();
    void dead();
    void OptionsMethod();
    void napovedaOFF();

private:
    void showOptionsPage(int page);
    guiskript& m_hud;
};

}  // namespace stin
