#pragma once
// The bridge from the on-screen controls to the hero, the input half of the level's HUD (guiskript
// derives from it): it polls the touch direction buttons, runs their press and release handlers, which
// also feed the hero's swimming, touch double taps and attack gate, and keeps the touch axes that the
// hero reads through InputGetAxis. Other HUD buttons call its operations directly.
#include <string_view>

#include "hero/HeroHud.h"
#include "platform/input/TouchControls.h"

namespace stin {

class HeroAnim;
class HeroSwim;
class HeroMotor;

class TouchBridge : public HeroHud {
    STIN_COMPONENT(TouchBridge)
    static void describe(TypeBuilder<TouchBridge>& t);

    // The engine axis when it is active (beyond 0.005), the touch axis otherwise.
    float InputGetAxis(std::string_view name) const override;
    bool key(std::string_view name) const override;
    bool forwardHeld() const override { return forwardB; }
    bool backwardHeld() const override { return backwardB; }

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

    float axisH = 0.0f;
    float axisV = 0.0f;
    bool climbE = false;
    bool rightB = false, leftB = false, forwardB = false, backwardB = false;
    bool f = false, b = false, l = false, r = false;
    Ref<HeroAnim> heroanim;
    Ref<HeroSwim> swim;
    Ref<HeroMotor> motor;

protected:
    // At start: the hero of the object tagged "Player".
    void findHero();
    // At the start of each frame: the direction buttons' presses and releases.
    void pollButtons();
    // At the end of each frame: the touch axes again from the held directions.
    void deriveAxes();

private:
    // Handlers change nothing while there is no hero or it lies as a ragdoll.
    bool heroBlocked() const;
    bool weaponButtonsRest() const;
    void addCounter(int delta);
    void poll(const TouchControls& touch, TouchControls::Handle button, void (TouchBridge::*press)(),
              void (TouchBridge::*release)(), bool& latch);

    const TouchControls::Handle m_up = TouchControls::handle("Up"), m_down = TouchControls::handle("Down"),
                                m_left = TouchControls::handle("Left"), m_right = TouchControls::handle("Right");
};

}  // namespace stin
