/*
 * Runs a throw as a state on HeroAnim: update sets the action on a press, notices the step into
 * that action, and schedules hoditHvezdu to make the star. Because it watches the action and not
 * the button, a throw begun by other code releases a star too. throwing holds the action as the
 * last update saw it.
 */
#include "hero/HeroShuriken.h"

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"

namespace stin {

namespace {
constexpr const char* kThrowClip = "throw_shuriken";
constexpr float kThrowFade = 0.3f;
constexpr float kActionEnd = 0.1f;
}  // namespace

void HeroShuriken::describe(TypeBuilder<HeroShuriken>& t) {
    STIN_FIELDS(t, hvezda, ruka, vypust);
    t.op("hoditHvezdu", &HeroShuriken::hoditHvezdu);
}

void HeroShuriken::start() {
    hAnim = getComponent<HeroAnim>();
    hMotor = getComponent<HeroMotor>();
    if (hAnim && hMotor) return;
    Log::error("HeroShuriken on \"" + gameObject().name() + "\": the hero needs HeroAnim and HeroMotor; no stars");
    setEnabled(false);
}

// A running throw is itself an action, so a second press during it is refused.
bool HeroShuriken::canThrow() const {
    using MainState = HeroAnim::MainState;
    return (hAnim->mainState == MainState::Normal || hAnim->mainState == MainState::Combat) &&
           hAnim->actionState == HeroAnim::ActionState::None && hMotor->Grounded() && !hAnim->deady;
}

void HeroShuriken::update() {
    using ActionState = HeroAnim::ActionState;
    Animation* a = hAnim->a.get();
    const bool pressed = TouchControls::get().getButtonDown("weaponShuriken") || Input::get().getKeyDown(Key::T);
    if (pressed && canThrow()) {
        hAnim->actionState = ActionState::ThrowShuriken;
        hAnim->aC = kThrowClip;
        if (a) {
            // The clip of the last throw may still be fading out at its end.
            a->rewind(kThrowClip);
            a->crossFade(kThrowClip, kThrowFade);
        }
    }
    const bool now = hAnim->actionState == ActionState::ThrowShuriken;
    // Fires only on the change into the action; without throwing, each frame of the throw would
    // schedule another star.
    if (now && !throwing) invoke("hoditHvezdu", vypust);
    throwing = now;
    // With a weapon in hand no action step of the hero ends the throw; its clip does.
    const AnimationState* clip = a ? a->state(kThrowClip) : nullptr;
    // A clip of 1.0 s ends the action once past 0.9 s. An old time left near the end would pass
    // this test at once, which is why a new throw rewinds the clip.
    if (now && clip && clip->time > clip->length() - kActionEnd) hAnim->actionState = ActionState::None;
}

void HeroShuriken::hoditHvezdu() {
    const Prefab* star = Resources::load(hvezda);
    if (!star) return;
    // Without a hand set the star starts at the hero's own position.
    const Transform& hand = ruka ? *ruka : transform();
    const Camera* cam = Camera::main();
    const Vector3 along = cam ? cam->transform().forward() : transform().forward();
    instantiate(*star, hand.position(), Quaternion::lookRotation(along));
}

STIN_REGISTER_COMPONENT(HeroShuriken)

}  // namespace stin
