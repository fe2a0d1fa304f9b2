#pragma once
// The HUD's screens: the pause screen with its two options pages, the death screen and the hint panel,
// and the back key (Escape) that pauses unless a screen that holds it off is up. Once the level is
// finished none of them opens any more: the level-complete panel stays until a way out is taken.
#include <vector>

#include "platform/core/GameObject.h"

namespace stin {

class TouchBridge;

// The screens' fields of the HUD, where scenes set them.
struct LevelScreenFields {
    // Roles by index: tlacitka 0-2 shown while playing, 3 only while paused, 4 while playing and not
    // at level completion; dalsiToasty 0-5 in-level notices; dalsiToasty2 0 pause screen, 1 a screen
    // that holds the back key off, 2 death screen, 4 hint panel; Options 0 and 1 the two options pages.
    std::vector<Ref<GameObject>> tlacitka, dalsiToasty, dalsiToasty2, Options;
    bool gamepaused = false;
    bool pauza = false;
    Ref<GameObject> attack;
    bool aktivni = false;  // the attack button was shown when the game paused
};

class LevelScreens {
public:
    // The touch bridge's buttons are let go of on pause and at the end; its hero dies on the death screen.
    LevelScreens(LevelScreenFields& screens, TouchBridge& touch) : m_fields(screens), m_touch(touch) {}

    // Once a frame, before the clock ticks.
    void backKey();
    void pauseGame();
    void dead();
    void OptionsMethod();
    void napovedaOFF();
    // The hero's death panel, or its level-complete panel, is about to show: the notices it would cover go.
    void deathPanel();
    void completePanel();
    // The hero reached the level's end: input stops and the on-screen controls go.
    void finish();
    bool finished() const { return m_finished; }

private:
    void showOptionsPage(int page);
    LevelScreenFields& m_fields;
    TouchBridge& m_touch;
    bool m_finished = false;
};

}  // namespace stin
