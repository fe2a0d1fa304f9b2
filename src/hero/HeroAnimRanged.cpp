// The ranged combat of HeroAnim: the bow's hold-to-draw and release-to-shoot on the attack button with
// the camera's zoom, the arrows it fires, the rifle's and pistol's actions, and the spine aim that bends
// the upper body to the camera's pitch together with the crosshair.
#include <cmath>
#include <string>
#include <utility>

#include "hero/HeroAnim.h"
#include "hero/move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stin {

namespace {

constexpr float kDrawTime = 1.33f;
constexpr float kStretchFrom = 0.5f;   // countdown left when the bow's stretch sound starts
constexpr float kZoomAfterShot = 1.5f;
constexpr float kGunFade = 0.1f;
constexpr float kActionEnd = 0.1f;
constexpr float kPresetRate = 1.1f;    // how fast an aim preset's blend grows, per second
constexpr Color kRedArrowText{1.0f, 0.0f, 0.4f, 1.0f};

}  // namespace

struct HeroAnim::Gun {
    ActionState shoot;
    const char* shootClip;
    ActionState draw;
    const char* drawClip;
    ActionState reload;
    const char* reloadClip;
};

const HeroAnim::Gun HeroAnim::kRifleGun{ActionState::ShootRifle, "rifle_shoot", ActionState::DrawRifle,
                                        "rifle_draw",            ActionState::ReloadRifle, "rifle_reload"};
const HeroAnim::Gun HeroAnim::kPistolGun{ActionState::ShootPistol, "pistol_shoot", ActionState::DrawPistol,
                                         "pistol_draw",            ActionState::ReloadPistol, "pistol_reload"};

void HeroAnim::bowCountdown() {
    if (!odpocet || weaponState != WeaponState::Bow || celkemSipy <= 0) return;
    cass2 -= Time::deltaTime;
    if (cass2 < kStretchFrom && !zvukLuk && klipy.size() > 2) {
        if (AudioSource* audio = getComponent<AudioSource>()) {
            audio->setClipName(klipy[2]);
            if (!audio->isPlaying()) {
                zvukLuk = true;
                audio->play();
            }
        }
    }
    if (cass2 > 0.0f) return;
    if (vystrel) {
        showAttackImage(true);
        invoke("ZoomOff", kZoomAfterShot);
        setClipSpeed("bow_shoot", 1.0f);
        zvukLuk = odpocet = vystrel = false;
        cass2 = kDrawTime;
        sipp();
    } else {
        // Still held: the drawn pose holds, zoomed in, until the release.
        setClipSpeed("bow_shoot", 0.0f);
        showAttackImage(false);
        setCameraBool("Zoom", true);
    }
}

void HeroAnim::bowAttackHeld() {
    if (!TouchControls::get().getButton("Attack") || weaponState != WeaponState::Bow || celkemSipy <= 0 ||
        clipPlaying("bow_shoot") || mainState == MainState::Evade)
        return;
    cancelInvoke("ZoomOff");
    atttack();
    odpocet = true;
    vystrel = false;
}

void HeroAnim::bowActionStep() {
    const char* clip = nullptr;
    if (utok2 && !clipPlaying("bow_shoot") && celkemSipy > 0) {
        actionState = ActionState::ShootBow;
        clip = "bow_shoot";
    } else if (Input::get().getKeyDown(Key::C)) {
        actionState = ActionState::DrawBow;
        clip = "bow_draw";
    } else if (actionState == ActionState::ShootBow) {
        clip = "bow_shoot";
    } else if (actionState == ActionState::DrawBow) {
        clip = "bow_draw";
    }
    if (clip) fade(aC = clip, kGunFade);
    if (clipTime(aC) > clipLength(aC) - kActionEnd) actionState = ActionState::None;
}

void HeroAnim::sipp() {
    if (pocetSipuRed <= 0) {
        DruhSipu = 0;
        pocetSipu -= 1;
    } else {
        pocetSipuRed -= 1;
        DruhSipu = 1;
    }
    utok2 = false;
    showArrowCount();
    const auto kind = static_cast<std::size_t>(DruhSipu);
    const Prefab* arrow = kind < sip.size() ? Resources::load(sip[kind]) : nullptr;
    if (!arrow) {
        Log::error("HeroAnim on \"" + gameObject().name() + "\": no arrow template for kind " +
                   std::to_string(DruhSipu) + " in sip; the arrow is not made");
    } else {
        const Transform& from = bodVznikuSipu ? *bodVznikuSipu : transform();
        SipObjekt = instantiate(*arrow, from.position(), from.rotation());
        if (move* m = SipObjekt ? SipObjekt->getComponentInChildren<move>() : nullptr) m->VznikSipCamera = VznikSipCamera;
    }
    if (celkemSipy <= 0) showNoArrows(true);
}

void HeroAnim::showArrowCount() {
    celkemSipy = pocetSipu + pocetSipuRed;
    if (!text) return;
    text->color = pocetSipuRed > 0 ? kRedArrowText : Color::yellow();
    text->text = "(" + std::to_string(celkemSipy) + ")";
}

void HeroAnim::rifleActionStep() { gunActionStep(kRifleGun); }
void HeroAnim::pistolActionStep() { gunActionStep(kPistolGun); }

void HeroAnim::gunActionStep(const Gun& g) {
    const Input& in = Input::get();
    const char* clip = nullptr;
    if (in.getButton("Fire1")) {
        actionState = g.shoot;
        doSpeedDel(0.0f);
        clip = g.shootClip;
    } else if (in.getKeyDown(Key::C)) {
        actionState = g.draw;
        clip = g.drawClip;
    } else if (in.getKeyDown(Key::R)) {
        actionState = g.reload;
        clip = g.reloadClip;
    } else if (actionState == g.shoot) {
        clip = g.shootClip;
    } else if (actionState == g.draw) {
        clip = g.drawClip;
    } else if (actionState == g.reload) {
        clip = g.reloadClip;
    }
    if (clip) fade(aC = clip, kGunFade);
    if (clipTime(aC) > clipLength(aC) - kActionEnd) actionState = ActionState::None;
}

void HeroAnim::CheckSpineIK() {
    if (mainState == MainState::Physic || deady) return;
    const bool bodyAims =
        mainState != MainState::Climbing && mainState != MainState::Swimming && mainState != MainState::Sneak;
    if (bodyAims && Kamera) {
        // The camera's pitch (down positive) is all that is wanted of its rotation; it comes straight
        // from where it looks, as its Euler x angle would.
        const float p = std::asin(Mathf::clamp(-Kamera->transform().forward().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        xAngl = Mathf::clamp(-p / coofi, minAngleY, maxAngleY);
        bendSpine(hero->right());
    }
    // Each preset eases coofi and the angle limits toward its own targets and puts the others' blends back.
    auto preset = [this](float& blend, float targetCoofi, float targetMin, float targetMax) {
        for (float* other : {&Lerp1, &Lerp2, &Lerp3, &Lerp4})
            if (other != &blend) *other = 0.0f;
        coofi = Mathf::lerp(coofi, targetCoofi, blend);
        minAngleY = Mathf::lerp(minAngleY, targetMin, blend);
        maxAngleY = Mathf::lerp(maxAngleY, targetMax, blend);
        blend += Time::deltaTime * kPresetRate;
    };
    if (weaponState == WeaponState::Bow && bodyAims) {
        preset(Lerp3, 3.0f, -10.0f, 10.0f);
        crosshair(true);
        return;
    }
    if (mainState == MainState::Normal) preset(Lerp1, 8.0f, -2.0f, 5.0f);
    else if (mainState == MainState::Combat) preset(Lerp2, 2.0f, -3.0f, 7.0f);
    crosshair(false);
}

// Each bone turns about the same axis through itself. Turns about one axis commute, so every bone's turn
// in its parent's space follows from the parents' rotations before any of them turned: those are read
// once, rather than worked out again below each bone that has just turned.
void HeroAnim::bendSpine(const Vector3& axis) {
    const std::pair<Transform*, float> bones[] = {{spine, -2.0f}, {spine2, -1.0f}, {head, -2.0f}};
    Quaternion parents[3];
    for (std::size_t i = 0; i < 3; ++i)
        if (Transform* b = bones[i].first; b && b->parent()) parents[i] = b->parent()->rotation();
    for (std::size_t i = 0; i < 3; ++i) {
        Transform* b = bones[i].first;
        if (!b) continue;
        const Vector3 local = Quaternion::inverse(parents[i]) * axis;
        b->setLocalRotation(Quaternion::angleAxis(bones[i].second * xAngl, local) * b->localRotation());
    }
}

void HeroAnim::crosshair(bool on) {
    if (!CrosHair || !Kamera || !Kamera->enabled() || CrosHair->enabled() == on) return;
    if (on && Time::timeScale == 0.0f) return;
    CrosHair->setEnabled(on);
    setCameraBool("CameraBool", on);
    setCameraBool("CameraBoolBack", !on);
}

void HeroAnim::ZoomOff() {
    cancelInvoke("ZoomOff");
    setCameraBool("Zoom", false);
}

void HeroAnim::nejsouSipyOFF() { showNoArrows(false); }

void HeroAnim::setCameraBool(const char* parameter, bool value) {
    if (Animator* animator = Kamera ? Kamera->getComponent<Animator>() : nullptr) animator->setBool(parameter, value);
}

}  // namespace stin
