/*
 * Turns on-screen buttons into held flags, touch axes and direct changes on the hero's motor,
 * swimming and animation components. A derived HUD calls findHero first, then pollButtons and
 * deriveAxes around each frame; the hero reads the result back through InputGetAxis and the held
 * flags. Press and release handlers write an axis at once, and deriveAxes later rebuilds both from
 * the flags, so the flags are what lasts.
 */
#include "hero/TouchBridge.h"

#include <cmath>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin {

namespace {
constexpr float kAxisThreshold = 0.005f;
}

void TouchBridge::describe(TypeBuilder<TouchBridge>& t) {
    STIN_FIELDS(t, axisH, axisV, climbE, rightB, leftB, forwardB, backwardB, f, b, l, r, heroanim, swim, motor);
    t.op("forward", &TouchBridge::forward)
        .op("backward", &TouchBridge::backward)
        .op("left", &TouchBridge::left)
        .op("right", &TouchBridge::right)
        .op("forward2", &TouchBridge::forward2)
        .op("backward2", &TouchBridge::backward2)
        .op("left2", &TouchBridge::left2)
        .op("right2", &TouchBridge::right2)
        .op("RRforward", &TouchBridge::RRforward)
        .op("RRbackward", &TouchBridge::RRbackward)
        .op("RRleft", &TouchBridge::RRleft)
        .op("RRright", &TouchBridge::RRright)
        .op("RRforward2", &TouchBridge::RRforward2)
        .op("RRbackward2", &TouchBridge::RRbackward2)
        .op("RRleft2", &TouchBridge::RRleft2)
        .op("RRright2", &TouchBridge::RRright2)
        .op("Stop", &TouchBridge::Stop)
        .op("skokZacatek", &TouchBridge::skokZacatek)
        .op("skokKonec", &TouchBridge::skokKonec)
        .op("pull", &TouchBridge::pull)
        .op("pull2", &TouchBridge::pull2)
        .op("vytahnoutMec", &TouchBridge::vytahnoutMec)
        .op("vytahnoutLuk", &TouchBridge::vytahnoutLuk);
}

// Without a tagged object the references stay as they are; while any is empty, heroBlocked turns
// the direction handlers into no-ops.
void TouchBridge::findHero() {
    if (GameObject* player = World::current().findWithTag("Player")) {
        heroanim = player->getComponent<HeroAnim>();
        swim = player->getComponent<HeroSwim>();
        motor = player->getComponent<HeroMotor>();
    }
}

void TouchBridge::pollButtons() {
    const TouchControls& touch = TouchControls::get();
    poll(touch, m_up, &TouchBridge::forward, &TouchBridge::forward2, f);
    poll(touch, m_down, &TouchBridge::backward, &TouchBridge::backward2, b);
    poll(touch, m_left, &TouchBridge::left, &TouchBridge::left2, l);
    poll(touch, m_right, &TouchBridge::right, &TouchBridge::right2, r);
}

// Right wins over left and forward over backward. Rebuilding matters when opposite handlers
// overlap: left(), right(), then right2() leaves axisH at 0 with leftB still set, and this brings
// it back to -1.
void TouchBridge::deriveAxes() {
    axisH = rightB ? 1.0f : (leftB ? -1.0f : 0.0f);
    axisV = forwardB ? 1.0f : (backwardB ? -1.0f : 0.0f);
}

// A release lets go of every direction first, so the other held buttons count again only once pressed anew.
void TouchBridge::poll(const TouchControls& touch, TouchControls::Handle button, void (TouchBridge::*press)(),
                       void (TouchBridge::*release)(), bool& latch) {
    // Press and release are tested one after the other, so a tap that begins and ends within one
    // frame can run both handlers.
    if (touch.getButtonDown(button)) {
        (this->*press)();
        latch = false;
    }
    // The latch makes the release run once per press instead of on each idle frame. It starts
    // false, so the first poll of an untouched button runs a release as well.
    if (!touch.getButton(button) && !latch) {
        Stop();
        (this->*release)();
        latch = true;
    }
}

float TouchBridge::InputGetAxis(std::string_view name) const {
    const float a = Input::get().getAxis(name);
    // Tested by size, so -0.3 from the engine wins as 0.3 does, while 0.004 gives way to the touch
    // value. Names other than the two below have no touch value and then read 0.
    if (std::fabs(a) > kAxisThreshold) return a;
    if (name == "Horizontal") return axisH;
    if (name == "Vertical") return axisV;
    return 0.0f;
}

bool TouchBridge::key(std::string_view) const { return climbE; }

// HeroPhysic is looked up on the motor's object at each call; a hero without one counts as
// blocked.
bool TouchBridge::heroBlocked() const {
    if (!heroanim || !swim || !motor) return true;
    const HeroPhysic* phys = motor->gameObject().getComponent<HeroPhysic>();
    return !phys || phys->isRagdoll;
}

void TouchBridge::addCounter(int delta) {
    if (heroBlocked()) return;
    heroanim->counterr += delta;
}

// The tap goes to the motor first, which decides whether it completes a double tap. counterr is
// set to 1, not raised, so whatever earlier releases subtracted is dropped. The other three press
// handlers follow the same pattern, with -1 for backward and left.
void TouchBridge::forward() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("dopredu");
    heroanim->counterr = 1;
    swim->plavat = true;
    swim->dopredu = 1.0f;
    forwardB = true;
    axisV = 1.0f;
}

void TouchBridge::backward() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("dozadu");
    heroanim->counterr = 1;
    swim->plavat = true;
    swim->dopredu = -1.0f;
    backwardB = true;
    axisV = -1.0f;
}

void TouchBridge::left() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("doleva");
    heroanim->counterr = 1;
    swim->dostran = -1.0f;
    swim->plavat = true;
    axisH = -1.0f;
    leftB = true;
}

void TouchBridge::right() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("doprava");
    heroanim->counterr = 1;
    swim->dostran = 1.0f;
    swim->plavat = true;
    axisH = 1.0f;
    rightB = true;
}

// Undoes the press but subtracts from counterr instead of resetting it, so running it without a
// press still lowers the count.
void TouchBridge::forward2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dopredu = 0.0f;
    swim->plavat = false;
    forwardB = false;
    axisV = 0.0f;
}

void TouchBridge::backward2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->plavat = false;
    swim->dopredu = 0.0f;
    backwardB = false;
    axisV = 0.0f;
}

void TouchBridge::left2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dostran = 0.0f;
    swim->plavat = false;
    axisH = 0.0f;
    leftB = false;
}

void TouchBridge::right2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dostran = 0.0f;
    swim->plavat = false;
    axisH = 0.0f;
    rightB = false;
}

void TouchBridge::RRforward() { addCounter(1); }
void TouchBridge::RRbackward() { addCounter(1); }
void TouchBridge::RRleft() { addCounter(1); }
void TouchBridge::RRright() { addCounter(1); }
void TouchBridge::RRforward2() { addCounter(-1); }
void TouchBridge::RRbackward2() { addCounter(-1); }
void TouchBridge::RRleft2() { addCounter(-1); }
void TouchBridge::RRright2() { addCounter(-1); }

// Lowers counterr by 8, once in each call. A button's release adds its own handler after this:
// from 1 the count falls to -8, and the next press sets it to 1 again.
void TouchBridge::Stop() {
    RRbackward2();
    backward2();
    RRforward2();
    forward2();
    left2();
    RRleft2();
    right2();
    RRright2();
}

// Only a held flag: the motor's physics step reads it and makes the jump. It skips heroBlocked, so
// letting go registers even while the hero is a ragdoll.
void TouchBridge::skokZacatek() {
    if (motor) motor->skok = true;
}
void TouchBridge::skokKonec() {
    if (motor) motor->skok = false;
}
// True means the weapon buttons are ignored. A touch evade sets drawBow for 2.0 s; a keyboard
// evade sets only kotoul, so there the buttons return after 1.3 s.
bool TouchBridge::weaponButtonsRest() const { return !heroanim || !motor || motor->drawBow || motor->kotoul; }

void TouchBridge::vytahnoutMec() {
    if (!weaponButtonsRest()) heroanim->vytahnoutMec();
}

void TouchBridge::vytahnoutLuk() {
    if (!weaponButtonsRest()) heroanim->vytahnoutLuk();
}

// Held state for key(), which returns it whatever name is asked for.
void TouchBridge::pull() { climbE = true; }
void TouchBridge::pull2() { climbE = false; }

STIN_REGISTER_COMPONENT(TouchBridge)

}  // namespace stin
