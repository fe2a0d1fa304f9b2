#pragma once
// The level HUD's component, on the object tagged "gui". Its input half is the hero's touch bridge, which
// it derives from; its level half (clock, pause and death screens, experience bar, the ways out of a
// level) is done by the small classes of src/level it owns; the fields they work on live here, where
// scenes set them.
#include <string>
#include <vector>

#include "hero/TouchBridge.h"
#include "level/ExperienceBar.h"
#include "level/LevelClock.h"
#include "level/LevelExits.h"
#include "level/LevelScreens.h"
#include "level/LevelSettings.h"
#include "platform/core/GameObject.h"

namespace stin {

class Slider;
class Text;

class guiskript final : public TouchBridge {
    STIN_COMPONENT(guiskript)
    static void describe(TypeBuilder<guiskript>& t);

    void start() override;
    void update() override;

    // Level flow, called by the HUD's buttons and sliders, the hero and the enemies.
    void dead() override { m_screens.dead(); }
    void deathPanel() override;
    void pauseGame() { m_screens.pauseGame(); }
    void OptionsMethod() { m_screens.OptionsMethod(); }
    void napovedaOFF() { m_screens.napovedaOFF(); }
    void XPBarCheck() { m_experience.XPBarCheck(); }
    void LevelUp(int k) { m_experience.LevelUp(k); }
    void Citlivost(bool volba) { m_settings.Citlivost(volba); }
    void restart() { m_exits.restart(); }
    void Restart() { m_exits.restart(); }
    void toShop() { m_exits.toShop(); }
    void toMainMenu() { m_exits.toMainMenu(); }
    void kampan() { m_exits.kampan(); }
    void NextLevel() { m_exits.NextLevel(); }
    void reklama() { m_exits.reklama(); }
    void PlayLoading() { m_exits.PlayLoading(); }
    // The level's end: the clock stops at the time to store, input stops, and no pause, death or second
    // end can start behind the level-complete panel.
    void finishLevel();
    bool levelFinished() const override { return m_screens.finished(); }

    // Roles by index: tlacitka 0-2 shown while playing, 3 only while paused, 4 while playing and not
    // at level completion; dalsiToasty 0-5 in-level notices; dalsiToasty2 0 pause screen, 1 a screen
    // that holds the back key off, 2 death screen, 4 hint panel; Options 0 and 1 the two options pages.
    std::vector<Ref<GameObject>> tlacitka, dalsiToasty, dalsiToasty2, Options;
    float cas = 0.0f;   // game time of the last clock tick
    float cass = 0.0f;  // whole seconds on the level clock
    int sekundy = 0, minuty = 0;
    Ref<Text> casLabel2;
    bool gamepaused = false;
    bool pauza = false;
    Ref<GameObject> attack;
    bool aktivni = false;  // the attack button was shown when the game paused
    Ref<Slider> loadingUI;
    Ref<GameObject> Music;
    Ref<Slider> VerticalFreeLook, HorizontalFreeLook;
    Ref<Slider> xpBar;
    int levelUP = 0;
    Ref<Text> LVLStatus;
    Ref<GameObject> Reklama;

private:
    LevelClock m_clock{*this};
    LevelScreens m_screens{*this};
    ExperienceBar m_experience{*this};
    LevelSettings m_settings{*this};
    LevelExits m_exits{*this};
};

}  // namespace stin
