#pragma once
// The level HUD's component. Its input half is the bridge from the on-screen controls to the hero:
// it polls the touch direction buttons, runs their press and release handlers and keeps the touch
// axes that the hero reads through InputGetAxis.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/input/TouchControls.h"

namespace stin {

class HeroAnim;
class HeroSwim;
class HeroMotor;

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

    float axisH = 0.0f;
    float axisV = 0.0f;
    bool climbE = false;
    bool rightB = false, leftB = false, forwardB = false, backwardB = false;
    bool f = false, b = false, l = false, r = false;
    Ref<HeroAnim> heroanim;
    Ref<HeroSwim> swim;
    Ref<HeroMotor> motor;

private:
    // Handlers change nothing while there is no hero or it lies as a ragdoll.
    bool heroBlocked() const;
    void addCounter(int delta);
    void poll(const TouchControls& touch, TouchControls::Handle button, void (guiskript::*press)(),
              void (guiskript::*release)(), bool& latch);

    const TouchControls::Handle m_up = TouchControls::handle("Up"), m_down = TouchControls::handle("Down"),
                                m_left = TouchControls::handle("Left"), m_right = TouchControls::handle("Right");
};

}  // namespace stin
