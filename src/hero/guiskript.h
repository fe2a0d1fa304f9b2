#pragma once
// The level HUD's component. Its input half is the bridge from the on-screen controls to the hero:
// it polls the touch direction buttons, runs their press and release handlers and keeps the touch
// axes that the hero reads through InputGetAxis. Its level half (clock, pause and death screens,
// experience bar, the ways out of a level) is done by the small classes of src/level it owns; the
// fields they work on live here, where scenes set them.
#include <string>
#include <string_view>
#include <vector>

#include "level/ExperienceBar.h"
#include "level/LevelClock.h"
#include "level/LevelExits.h"
#include "level/LevelScreens.h"
#include "level/LevelSettings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"

namespace stin {

class HeroAnim;
class HeroSwim;
class HeroMotor;
class Slider;
class Text;

class guiskript final : public Component {
    STIN_COMPONENT(guiskript)
    static void describe(TypeBuilder<guiskript>& t);

    void start() override;
    void update() override;

    // The engine axis when it is active (beyond 0.005), the touch axis otherwise.
    float InputGetAxis(std::string_view name) const;
    // The climb button; every caller asks for "E".
    bool key(std::string_view name) const;

    // Direction buttons: press and release handlers.
    void forward();
    void backward();
    void left();
    void right();
    void forward2();
    void backward2();
    void left2();
    void right2();
    // The second set of direction buttons only moves counterr.
    void RRforward();
    void RRbackward();
    void RRleft();
    void RRright();
    void RRforward2();
    void RRbackward2();
    void RRleft2();
    void RRright2();
    // Releases every direction.
    void Stop();
    void skokZacatek();
    void skokKonec();
    void pull();
    void pull2();
    // The HUD's sword and bow buttons; ignored while the hero rolls or has just rolled off a double tap.
    void vytahnoutMec();
    void vytahnoutLuk();

    // Level flow, called by the HUD's buttons and sliders, the hero and the enemies.
    void dead() { m_screens.dead(); }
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
    // The level's end, called by the hero as it shows the level-complete panel: the clock stops at the
    // time to store, input stops, and no pause, death or second end can start behind the panel.
    void finishLevel();
    bool levelFinished() const { return m_screens.finished(); }

    float axisH = 0.0f;
    float axisV = 0.0f;
    bool climbE = false;
    bool rightB = false, leftB = false, forwardB = false, backwardB = false;
    bool f = false, b = false, l = false, r = false;
    Ref<HeroAnim> heroanim;
    Ref<HeroSwim> swim;
    Ref<HeroMotor> motor;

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
    // Handlers change nothing while there is no hero or it lies as a ragdoll.
    bool heroBlocked() const;
    bool weaponButtonsRest() const;
    void addCounter(int delta);
    void poll(const TouchControls& touch, TouchControls::Handle button, void (guiskript::*press)(),
              void (guiskript::*release)(), bool& latch);

    const TouchControls::Handle m_up = TouchControls::handle("Up"), m_down = TouchControls::handle("Down"),
                                m_left = TouchControls::handle("Left"), m_right = TouchControls::handle("Right");

    LevelClock m_clock{*this};
    LevelScreens m_screens{*this};
    ExperienceBar m_experience{*this};
    LevelSettings m_settings{*this};
    LevelExits m_exits{*this};
};

}  // namespace stin
