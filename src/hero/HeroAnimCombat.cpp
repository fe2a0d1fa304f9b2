// The close combat of HeroAnim: the on-screen attack button and its sword combo, the second sword combo
// and the bare-handed actions on the engine buttons and keys, and the HUD's sword and bow buttons.
#include <string>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace stin {

namespace {

constexpr const char* kAttack = "Attack";
constexpr float kIndicatorTime = 1.0f;  // the attack indicator shows this long after the last attack
constexpr float kButtonLock = 1.5f;     // the HUD's weapon buttons rest this long after each use
// Seconds until the no-arrows text hides itself, unless a later press of a weapon button takes it
// down first.
constexpr float kNoArrowsTime = 4.0f;
constexpr float kSecondStep = 0.4f;     // the previous step's clip time from which a combo advances
constexpr float kThirdStep = 0.5f;
// With a clip of 1.2 s the action is over once its time passes 1.1 s. A clip the player lacks has
// time 0 and length 0, so 0 > -0.1 holds and its action ends in the same frame instead of hanging.
constexpr float kActionEnd = 0.1f;      // an action ends this close to its clip's end

struct ActionClip {
    HeroAnim::ActionState state;
    const char* clip;
    float fade;
};

// Actions without a row here start no clip and leave aC as it was.
constexpr ActionClip kSwordClips[] = {
    {HeroAnim::ActionState::Attack_L1, "sword_slash1", 0.1f},   {HeroAnim::ActionState::Attack_L2, "sword_slash2", 0.2f},
    {HeroAnim::ActionState::Attack_L3, "sword_slash2.5", 0.1f}, {HeroAnim::ActionState::Attack_R1, "sword_slash3", 0.1f},
    {HeroAnim::ActionState::Attack_R2, "sword_slash4", 0.2f},   {HeroAnim::ActionState::Attack_R3, "sword_slash5", 0.2f},
    {HeroAnim::ActionState::DrawSword, "sword_draw", 0.3f},
};

// The draw states are shared with the armed variants but mean the opposite here: DrawSword plays
// "sword_draw" from the sword table and "sword_holster" from this one.
constexpr ActionClip kUnarmedClips[] = {
    {HeroAnim::ActionState::Unarmed_L1, "unarmed_punch1", 0.2f}, {HeroAnim::ActionState::Unarmed_L2, "unarmed_punch2", 0.1f},
    {HeroAnim::ActionState::Unarmed_R1, "unarmed_kick1", 0.2f},  {HeroAnim::ActionState::Unarmed_R2, "unarmed_kick2", 0.1f},
    {HeroAnim::ActionState::DrawSword, "sword_holster", 0.3f},   {HeroAnim::ActionState::ThrowShuriken, "throw_shuriken", 0.3f},
    {HeroAnim::ActionState::Dance1, "dance_1", 0.3f},            {HeroAnim::ActionState::Dance2, "dance_2", 0.3f},
    {HeroAnim::ActionState::Dance3, "dance_3", 0.3f},            {HeroAnim::ActionState::PullLever, "pull_lever", 0.3f},
    {HeroAnim::ActionState::PushButton, "push_button", 0.3f},    {HeroAnim::ActionState::DrawBow, "bow_holster", 0.3f},
    {HeroAnim::ActionState::DrawRifle, "rifle_holster", 0.3f},   {HeroAnim::ActionState::DrawPistol, "pistol_holster", 0.3f},
};

// Returns null for a state without a row, None included, so callers test the result before using
// it.
template <std::size_t N>
const ActionClip* clipOf(const ActionClip (&table)[N], HeroAnim::ActionState s) {
    for (const ActionClip& c : table)
        if (c.state == s) return &c;
    return nullptr;
}

}  // namespace

// Runs in update before the clips are dispatched, so an action chosen here is played in the same
// frame. Utokk is true from press to release and keeps the first block from showing the button's
// image again while it is held down.
void HeroAnim::attackButton() {
    TouchControls& touch = TouchControls::get();
    if (mainState == MainState::Combat && !Utokk) {
        if (weaponState == WeaponState::Bow && celkemSipy <= 0) {
            showAttackImage(false);
        } else {
            showAttackImage(true);
            showNoArrows(false);
        }
    }
    // Both bow steps come before the press and release are read, so a shot requested by vystrel
    // below is not seen by this call but at the earliest by the next frame's.
    bowCountdown();
    bowAttackHeld();
    // The sword asks for the held button, not the press, so holding it walks through the whole
    // combo; atttack itself decides when a step may follow.
    if (touch.getButton(kAttack) && weaponState == WeaponState::Sword) atttack();
    if (touch.getButtonDown(kAttack)) {
        Utokk = true;
        TouchPadSwipe(true);
        showAttackImage(false);
    } else if (touch.getButtonUp(kAttack)) {
        Utokk = false;
        if (weaponState == WeaponState::Bow && celkemSipy > 0) vystrel = true;
        TouchPadSwipe(false);
        showAttackImage(true);
    }
}

// Called every frame while the button is held with the sword, so most calls may change nothing.
// With the bow it first sets utok2, which holds back the bow's idle and turn clips in groundClips,
// and without arrows it does nothing at all.
void HeroAnim::atttack() {
    if (weaponState == WeaponState::Bow) {
        if (celkemSipy <= 0) return;
        utok2 = true;
    }
    if (mainState == MainState::Climbing || mainState == MainState::Balance || counterr > 0) return;
    showHud(5, true);
    // Restarting the timer on each call keeps the indicator up during a held attack; it goes 1 s
    // after the last one.
    cancelInvoke("AtT");
    invoke("AtT", kIndicatorTime);
    const char* clip = nullptr;
    // Held down, the button gives L1 at once, L2 when "sword_slash1" has passed 0.4 s and L3 when
    // "sword_slash2" has passed 0.5 s. L3 accepts nothing more until swordActionStep resets the
    // action to None, after which the combo starts over at L1. The times are read from aC, which
    // that step sets to the current clip.
    switch (actionState) {
        case ActionState::Attack_L3: return;
        case ActionState::Attack_L2:
            if (clipTime(aC) <= kThirdStep) return;
            actionState = ActionState::Attack_L3;
            clip = "sword_slash2.5";
            break;
        case ActionState::Attack_L1:
            if (clipTime(aC) <= kSecondStep) return;
            actionState = ActionState::Attack_L2;
            clip = "sword_slash2";
            break;
        // Every other action, a running draw or a step of the Fire2 combo included, is cut short
        // by L1.
        default:
            actionState = ActionState::Attack_L1;
            clip = "sword_slash1";
            break;
    }
    // The upper bound is exclusive, so this picks sound 2 or 3. Sound 4 is the one for drawing a
    // weapon.
    if (!clipPlaying(clip)) playSound(zvuk, static_cast<std::size_t>(Random::range(2, 4)));
}

void HeroAnim::swordActionStep() {
    // No direction held: the bridge's releases leave counterr below 0 (-36 after the first frame), so the
    // combo asks for "not positive", as the attack button does, where a test for exactly 0 would never pass.
    if (doMeleeDel.hasListeners() && counterr <= 0 && Input::get().getButtonDown("Fire2")) {
        // Unlike the held attack button, each Fire2 press gives one step at most: R1, then R2
        // after 0.4 s of the clip, then R3 after 0.5 s. A press that comes too early, or during
        // R3, is dropped and not remembered.
        const bool inCombo = actionState == ActionState::Attack_R1 || actionState == ActionState::Attack_R2 ||
                             actionState == ActionState::Attack_R3;
        if (!inCombo) {
            actionState = ActionState::Attack_R1;
            doMeleeDel("Atk_R1");
        } else if (actionState == ActionState::Attack_R1 && clipTime(aC) > kSecondStep) {
            actionState = ActionState::Attack_R2;
            doMeleeDel("Atk_R2");
        } else if (actionState == ActionState::Attack_R2 && clipTime(aC) > kThirdStep) {
            actionState = ActionState::Attack_R3;
            doMeleeDel("Atk_R3");
        }
    }
    if (const ActionClip* c = clipOf(kSwordClips, actionState)) fade(aC = c->clip, c->fade);
    // aC keeps its last clip after an action, and this test does not look at actionState, so
    // listeners can be told "None" again when no action is running.
    if (clipTime(aC) > clipLength(aC) - kActionEnd) {
        actionState = ActionState::None;
        doMeleeDel("None");
    }
}

void HeroAnim::unarmedActionStep() {
    if (weaponState == WeaponState::None) return;
    const Input& in = Input::get();
    // A punch or kick advances to the second one only once the first has run 0.4 s.
    auto combo = [this](ActionState first, ActionState second, bool blockSecond) {
        // Pressing during the second punch goes back to the first, so punches alternate; with
        // blockSecond the second kick runs on undisturbed.
        if (actionState == first) {
            if (clipTime(aC) > kSecondStep) actionState = second;
        } else if (!(blockSecond && actionState == second)) {
            actionState = first;
        }
    };
    if (in.getButtonDown("Fire1")) combo(ActionState::Unarmed_L1, ActionState::Unarmed_L2, false);
    else if (in.getButtonDown("Fire2")) combo(ActionState::Unarmed_R1, ActionState::Unarmed_R2, true);
    else if (in.getKeyDown(Key::T)) actionState = ActionState::ThrowShuriken;
    else if (in.getKeyDown(Key::B)) actionState = ActionState::PullLever;
    else if (in.getKeyDown(Key::N)) actionState = ActionState::PushButton;
    else if (in.getKeyDown(Key::G)) actionState = ActionState::Dance1;
    else if (in.getKeyDown(Key::H)) actionState = ActionState::Dance2;
    else if (in.getKeyDown(Key::J)) actionState = ActionState::Dance3;
    if (const ActionClip* c = clipOf(kUnarmedClips, actionState)) {
        // These three are started once and then left to run, while the others are faded to again
        // every frame. aC is set either way, because the end test below needs it.
        const bool onlyOnce = actionState == ActionState::Dance3 || actionState == ActionState::PullLever ||
                              actionState == ActionState::PushButton;
        if (!onlyOnce || !clipPlaying(c->clip)) fade(c->clip, c->fade);
        aC = c->clip;
    }
    if (clipTime(aC) > clipLength(aC) - kActionEnd) actionState = ActionState::None;
}

void HeroAnim::vytahnoutMec() { vytahnout(WeaponState::Sword); }
void HeroAnim::vytahnoutLuk() { vytahnout(WeaponState::Bow); }

void HeroAnim::vytahnout(WeaponState weapon) {
    const bool bow = weapon == WeaponState::Bow;
    if (!bow) showNoArrows(false);
    // Where the models cannot change (in the air, climbing, amid a draw) the states do not either: a press
    // there is refused, lock and toggle untouched, rather than leave a weapon in the state and none in hand.
    if (mainState == MainState::Climbing || mainState == MainState::Balance || !aktivace || !canSwapModels()) return;
    if (bow) {
        // nejsouSip flips on each accepted bow press, so of two presses in a row without arrows
        // the first raises the text and the second does not.
        if (celkemSipy <= 0 && !nejsouSip) {
            cancelInvoke("nejsouSipyOFF");
            invoke("nejsouSipyOFF", kNoArrowsTime);
            showNoArrows(true);
        }
        nejsouSip = !nejsouSip;
    }
    aktivace = false;
    invoke("aktivaceToTrue", kButtonLock);
    // One toggle serves both buttons: pressing the bow button with the sword out puts the sword
    // away and does not swap to the bow.
    const bool wasOut = zbran;
    zbran = !zbran;
    if (wasOut) {
        if (bow) {
            showNoArrows(false);
            cancelInvoke("nejsouSipyOFF");
        }
        showHud(6, false);
        showHud(5, false);
        // DoCombat runs while weaponState still names the weapon being put away; the other branch
        // sets weaponState first, so there it runs with the new one. Keep both orders.
        DoCombat();
        weaponState = WeaponState::None;
        actionState = ActionState::None;
        if (hMotor) hMotor->utok();
        mainState = MainState::Normal;
    } else {
        playSound(zvuk, 4);
        showHud(6, true);
        weaponState = weapon;
        DoCombat();
        if (hMotor) hMotor->utok();
        // The draw action keeps groundClips silent until the action step sees the draw clip end
        // and sets None. mainState is assigned last, so it holds whatever the calls above did to
        // it.
        actionState = bow ? ActionState::DrawBow : ActionState::DrawSword;
        mainState = MainState::Combat;
    }
}

// Reached through invoke by its name as a string, so renaming it means changing the strings in
// atttack too.
void HeroAnim::AtT() { showHud(5, false); }
void HeroAnim::aktivaceToTrue() { aktivace = true; }

void HeroAnim::showAttackImage(bool on) { TouchControls::get().setImageShown(kAttack, on); }

void HeroAnim::showNoArrows(bool on) {
    if (nejsouSipyTEXT) nejsouSipyTEXT->setActive(on);
}

// An index past the list, an empty name or a hero without an audio source is silently skipped, so
// callers pass fixed indices without checking.
void HeroAnim::playSound(const std::vector<std::string>& sounds, std::size_t i) {
    if (i >= sounds.size() || sounds[i].empty()) return;
    if (AudioSource* audio = getComponent<AudioSource>()) audio->playOneShotNamed(sounds[i]);
}

}  // namespace stin
