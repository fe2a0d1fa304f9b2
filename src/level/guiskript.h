#pragma once
// The level HUD's component, on the object tagged "gui". Its input half is the hero's touch bridge, which
// it derives from; its level half (clock, pause and death screens, experience bar, the ways out of a
// level) is done by the small classes of src/level it owns, each given the fields it works on: they are
// guiskript's own, where scenes set them, declared beside the class that uses them.
#include "hero/TouchBridge.h"
#include "level/ExperienceBar.h"
#include "level/LevelClock.h"
#include "level/LevelExits.h"
#include "level/LevelScreens.h"
#include "level/LevelSettings.h"

namespace stin {

class guiskript final : public TouchBridge,
                        public LevelClockFields,
                        public LevelScreenFields,
                        public ExperienceFields,
                        public LevelSettingsFields,
                        public LevelExitFields {
    STIN_COMPONENT(guiskript)
    static void describe(TypeBuilder<guiskript>& t);

    void start() override;
    void update() override;

    // Level flow, called by the HUD's buttons and sliders, the hero and the enemies.
    void dead() override { m_screens.dead(); }
    void deathPanel() override { m_screens.deathPanel(); }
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

private:
    // A volume named "EndGame…" that the hero enters ends the level.
    void heroEntered(GameObject& volume);
    // The clock and input stop, the run's stars and time are merged into the stored level, the notices
    // behind the level-complete panel go, and the hero shows the panel.
    void levelEnd();

    LevelClock m_clock{*this};
    LevelScreens m_screens{*this, *this};
    ExperienceBar m_experience{*this, *this};
    LevelSettings m_settings{*this};
    LevelExits m_exits{*this, *this};
};

}  // namespace stin
