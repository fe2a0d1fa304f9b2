// The kill camera of a projectile: a camera object of its own that takes over from the main camera and
// follows the projectile in slow motion (time scale 0.4) to its hit, until a scheduled call, the hit or
// the player ends it.
#include "hero/move.h"

#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace stin {

namespace {
constexpr float kSlowMotion = 0.4f;
constexpr float kPullBackSpeed = 2.0f;
constexpr float kOffAfterPullBack = 0.5f;
}  // namespace

bool move::killCameraShows() const { return KameraZapnuta && Kamera && Kamera->activeSelf(); }

void move::kameraNum() {
    cancelInvoke("kameraNum");
    if (!Kamera) return;
    if (Kamera->activeSelf()) {
        if (CrosHairBool && CrosHair) CrosHair->setEnabled(true);
        Time::timeScale = 1.0f;
        KameraZapnuta = false;
        if (HlavniKamera) HlavniKamera->setEnabled(true);
        Kamera->setActive(false);
    } else {
        if (CrosHair && CrosHair->enabled()) {
            CrosHair->setEnabled(false);
            CrosHairBool = true;
        }
        KameraZapnuta = true;
        Time::timeScale = kSlowMotion;
        if (HlavniKamera) HlavniKamera->setEnabled(false);
        Kamera->setActive(true);
    }
}

void move::kameraKonec() {
    Time::timeScale = 1.0f;
    cancelInvoke("kameraNum");
    KameraZapnuta = false;
    if (HlavniKamera) HlavniKamera->setEnabled(true);
    if (Kamera) Kamera->setActive(false);
}

void move::skipKillCamera() {
    if (!KameraZapnuta || KameraKonec) return;
    const TouchControls& touch = TouchControls::get();
    if (!touch.getButtonDown("Attack") && !touch.getButtonDown("weaponShuriken") &&
        touch.getAxis("VerticalFreeLook") <= 0.0f)
        return;
    Time::timeScale = 1.0f;
    if (CrosHairBool && CrosHair) CrosHair->setEnabled(true);
    cancelInvoke("kameraNum");
    KameraKonec = true;
    if (HlavniKamera) HlavniKamera->setEnabled(true);
    if (Kamera) Kamera->setActive(false);
}

void move::pullKillCameraBack(const char* clip) {
    if (Animation* a = Kamera->getComponent<Animation>()) {
        if (AnimationState* s = a->state(clip)) s->speed = kPullBackSpeed;
        a->play();
    }
    invoke("kameraNum", kOffAfterPullBack);
}

}  // namespace stin
