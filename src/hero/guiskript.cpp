/*
 * Turns touch and HUD button events into the flags, axes and counters that the hero's components
 * use, and hands level events to the helper objects it owns. start() looks up the hero; update()
 * then polls the four direction buttons, the back key and the clock, and last derives the axes
 * from the held flags. Press and release handlers write straight into HeroAnim, HeroSwim and
 * HeroMotor once heroBlocked() has let them through. When levelFinished() is true, update() does
 * nothing more.
 */
#include "hero/guiskript.h"

#include <cmath>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelScenes.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin {

namespace {
constexpr float kAxisThreshold = 0.005f;
}

void guiskript::describe(TypeBuilder<guiskript>& t) {
    STIN_FIELDS(t, axisH, axisV, climbE, rightB, leftB, forwardB, backwardB, f, b, l, r, heroanim, swim,
                motor, tlacitka, cas, casLabel2, cass, sekundy, minuty, dalsiToasty, dalsiToasty2, gamepaused,
                pauza, attack, aktivni, loadingUI, Music, VerticalFreeLook, HorizontalFreeLook, Options, xpBar,
                levelUP, LVLStatus, Reklama);
    // Computed from m_screens on each read, so there is no stored copy to go stale.
    t.property<bool>("finished", [](const guiskript& g) { return g.levelFinished(); }, nullptr);
    t.property<std::vector<std::string>>(
        "nazev", [](const guiskript&) { return std::vector<std::string>(kLevelScenes.begin(), kLevelScenes.end()); },
        nullptr);
    t.op("forward", &guiskript::forward)
        .op("backward", &guiskript::backward)
        .op("left", &guiskript::left)
        .op("right", &guiskript::right)
        .op("forward2", &guiskript::forward2)
        .op("backward2", &guiskript::backward2)
        .op("left2", &guiskript::left2)
        .op("right2", &guiskript::right2)
        .op("RRforward", &guiskript::RRforward)
        .op("RRbackward", &guiskript::RRbackward)
        .op("RRleft", &guiskript::RRleft)
        .op("RRright", &guiskript::RRright)
        .op("RRforward2", &guiskript::RRforward2)
        .op("RRbackward2", &guiskript::RRbackward2)
        .op("RRleft2", &guiskript::RRleft2)
        .op("RRright2", &guiskript::RRright2)
        .op("Stop", &guiskript::Stop)
        .op("skokZacatek", &guiskript::skokZacatek)
        .op("skokKonec", &guiskript::skokKonec)
        .op("pull", &guiskript::pull)
        .op("pull2", &guiskript::pull2)
        .op("vytahnoutMec", &guiskript::vytahnoutMec)
        .op("vytahnoutLuk", &guiskript::vytahnoutLuk)
        .op("dead", &guiskript::dead)
        .op("pauseGame", &guiskript::pauseGame)
        .op("OptionsMethod", &guiskript::OptionsMethod)
        .op("napovedaOFF", &guiskript::napovedaOFF)
        .op("XPBarCheck", &guiskript::XPBarCheck)
        .op("LevelUp", &guiskript::LevelUp)
        .op("Citlivost", &guiskript::Citlivost)
        .op("restart", &guiskript::restart)
        .op("Restart", &guiskript::Restart)
        .op("toShop", &guiskript::toShop)
        .op("toMainMenu", &guiskript::toMainMenu)
        .op("kampan", &guiskript::kampan)
        .op("NextLevel", &guiskript::NextLevel)
        .op("reklama", &guiskript::reklama)
        .op("PlayLoading", &guiskript::PlayLoading)
        .op("finishLevel", &guiskript::finishLevel);
}

void guiskript::start() {
    // Without a player, null references stay null and heroBlocked() makes the direction handlers
    // do nothing.
    if (GameObject* player = World::current().findWithTag("Player")) {
        heroanim = player->getComponent<HeroAnim>();
        swim = player->getComponent<HeroSwim>();
        motor = player->getComponent<HeroMotor>();
    }
    Prefs::setInt("remindValue", Prefs::getInt("remindValue") + 1);
    m_settings.applyStored();
    // Filled before XPBarCheck(), whose helper works on this component's fields.
    levelUP = Prefs::getInt("levelUP");
    XPBarCheck();
}

void guiskript::update() {
    if (levelFinished()) return;
    const TouchControls& touch = TouchControls::get();
    // The latches default to false, so the first update with no button held runs each release path
    // once before things settle.
    poll(touch, m_up, &guiskript::forward, &guiskript::forward2, f);
    poll(touch, m_down, &guiskript::backward, &guiskript::backward2, b);
    poll(touch, m_left, &guiskript::left, &guiskript::left2, l);
    poll(touch, m_right, &guiskript::right, &guiskript::right2, r);
    m_screens.backKey();
    m_clock.tick();
    // Rebuilt from the flags on each frame. Right wins over left and forward over backward: leftB
    // and rightB together give axisH = 1.
    axisH = rightB ? 1.0f : (leftB ? -1.0f : 0.0f);
    axisV = forwardB ? 1.0f : (backwardB ? -1.0f : 0.0f);
}

void guiskript::finishLevel() {
    if (levelFinished()) return;
    // The last tick has to come before finish(), because update() stops ticking once the level
    // counts as finished.
    m_clock.tick();
    m_screens.finish();
}

// A release lets go of every direction first, so the other held buttons count again only once pressed anew.
void guiskript::poll(const TouchControls& touch, TouchControls::Handle button, void (guiskript::*press)(),
                     void (guiskript::*release)(), bool& latch) {
    if (touch.getButtonDown(button)) {
        (this->*press)();
        latch = false;
    }
    // The latch makes the release run once rather than on each frame the button is up.
    if (!touch.getButton(button) && !latch) {
        Stop();
        (this->*release)();
        latch = true;
    }
}

float guiskript::InputGetAxis(std::string_view name) const {
    const float a = Input::get().getAxis(name);
    // The absolute value lets negative input count: -0.3 is returned as it is, while 0.004 falls
    // through to the touch axis. Names other than the two below give 0 in that case.
    if (std::fabs(a) > kAxisThreshold) return a;
    if (name == "Horizontal") return axisH;
    if (name == "Vertical") return axisV;
    return 0.0f;
}

// The name is ignored; the answer is the flag that pull() sets and pull2() clears.
bool guiskript::key(std::string_view) const { return climbE; }

bool guiskript::heroBlocked() const {
    // A missing reference or HeroPhysic counts as blocked, so a handler that gets past this check
    // can use heroanim, swim and motor without null tests of its own.
    if (!heroanim || !swim || !motor) return true;
    const HeroPhysic* phys = motor->gameObject().getComponent<HeroPhysic>();
    return !phys || phys->isRagdoll;
}

void guiskript::addCounter(int delta) {
    if (heroBlocked()) return;
    heroanim->counterr += delta;
}

void guiskript::forward() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("dopredu");
    // Set, not added: whatever counterr has drifted to, a new press starts again from 1.
    heroanim->counterr = 1;
    swim->plavat = true;
    // The sign carries the direction: 1 here, -1 in backward(). dostran does the same for right
    // and left.
    swim->dopredu = 1.0f;
    forwardB = true;
    // Written here as well as in update(), so the axis is right at once when a HUD event calls
    // this between updates.
    axisV = 1.0f;
}

void guiskript::backward() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("dozadu");
    heroanim->counterr = 1;
    swim->plavat = true;
    swim->dopredu = -1.0f;
    backwardB = true;
    axisV = -1.0f;
}

void guiskript::left() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("doleva");
    heroanim->counterr = 1;
    swim->dostran = -1.0f;
    swim->plavat = true;
    axisH = -1.0f;
    leftB = true;
}

void guiskript::right() {
    if (heroBlocked()) return;
    motor->DoubleTapMobile("doprava");
    heroanim->counterr = 1;
    swim->dostran = 1.0f;
    swim->plavat = true;
    axisH = 1.0f;
    rightB = true;
}

void guiskript::forward2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dopredu = 0.0f;
    swim->plavat = false;
    forwardB = false;
    // After a direct call this is 0 even if backwardB is still set; the next update() brings it
    // back to -1 from the flag.
    axisV = 0.0f;
}

void guiskript::backward2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->plavat = false;
    swim->dopredu = 0.0f;
    backwardB = false;
    axisV = 0.0f;
}

void guiskript::left2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dostran = 0.0f;
    swim->plavat = false;
    axisH = 0.0f;
    leftB = false;
}

void guiskript::right2() {
    if (heroBlocked()) return;
    heroanim->counterr -= 1;
    swim->dostran = 0.0f;
    swim->plavat = false;
    axisH = 0.0f;
    rightB = false;
}

void guiskript::RRforward() { addCounter(1); }
void guiskript::RRbackward() { addCounter(1); }
void guiskript::RRleft() { addCounter(1); }
void guiskript::RRright() { addCounter(1); }
void guiskript::RRforward2() { addCounter(-1); }
void guiskript::RRbackward2() { addCounter(-1); }
void guiskript::RRleft2() { addCounter(-1); }
void guiskript::RRright2() { addCounter(-1); }

void guiskript::Stop() {
    // Running all eight release handlers takes 8 off counterr besides clearing the flags, axes and
    // swim input. A press sets it to 1, so a release through poll() leaves 1 - 8 - 1 = -8, if the
    // hero is not blocked and nothing else changes it in between.
    RRbackward2();
    backward2();
    RRforward2();
    forward2();
    left2();
    RRleft2();
    right2();
    RRright2();
}

void guiskript::skokZacatek() {
    // Tests only motor, not heroBlocked(), so the jump flag changes during a ragdoll too.
    if (motor) motor->skok = true;
}
void guiskript::skokKonec() {
    if (motor) motor->skok = false;
}
// True means the buttons are ignored. Missing references count as that, so the two callers can use
// heroanim unchecked.
bool guiskript::weaponButtonsRest() const { return !heroanim || !motor || motor->drawBow || motor->kotoul; }

void guiskript::vytahnoutMec() {
    if (!weaponButtonsRest()) heroanim->vytahnoutMec();
}

void guiskript::vytahnoutLuk() {
    if (!weaponButtonsRest()) heroanim->vytahnoutLuk();
}

// climbE holds between the two events, so key() stays true until pull2() runs.
void guiskript::pull() { climbE = true; }
void guiskript::pull2() { climbE = false; }

STIN_REGISTER_COMPONENT(guiskript)

}  // namespace stin
