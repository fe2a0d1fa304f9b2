#pragma once
// The HUD's screens: the pause screen with its two options pages, the death screen and the hint panel,
// and the back key (Escape) that pauses unless a screen that holds it off is up. Once the level is
// finished none of them opens any more: the level-complete panel stays until a way out is taken.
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
    // The hero reached the level's end: input stops and the on-screen controls go.
    void finish();
    bool finished() const { return m_finished; }

private:
    void showOptionsPage(int page);
    guiskript& m_hud;
    bool m_finished = false;
};

}  // namespace stin
