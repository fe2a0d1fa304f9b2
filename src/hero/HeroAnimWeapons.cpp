// The weapon models of HeroAnim: the loadout chosen at start, the start visibility, drawing and
// holstering, and the holster shown by the weapon switch.
#include <string>
#include <vector>

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace stin {

namespace {

constexpr const char* kTutorialScene = "0_Tutorial";
// Counted from zero, so both sword lists need at least 47 entries for this pick to succeed.
constexpr std::size_t kTutorialSword = 46;
constexpr std::size_t kTutorialBow = 5;

// An empty reference is skipped, so callers can pass slots and lastWeapon without checking them
// first.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Must come before showStartWeapons, which sets the visibility of whatever objects the slots hold
// at that moment; models picked later would keep their scene visibility.
void HeroAnim::chooseLoadout() {
    // A model of a category: the holster and hand versions at equal indices. An index the lists do not
    // hold keeps the scene's objects, and so does a scene that lists no models of the category.
    auto pick = [this](const std::vector<Ref<GameObject>>& holsters, const std::vector<Ref<GameObject>>& hands,
                       int index, Ref<GameObject>& holster, Ref<GameObject>& hand, const std::string& what) {
        if (holsters.empty() && hands.empty()) return;
        const auto i = static_cast<std::size_t>(index);
        // Both lists must hold the index, or the holster and hand models would stop matching: with
        // 10 holsters and 8 hands, index 8 is refused and the message reports 8 models.
        if (index < 0 || i >= holsters.size() || i >= hands.size()) {
            Log::error("HeroAnim on \"" + gameObject().name() + "\": " + what + " " + std::to_string(index) +
                       " is not among the " + std::to_string(std::min(holsters.size(), hands.size())) +
                       " models; the scene's weapon stays");
            return;
        }
        holster = holsters[i];
        hand = hands[i];
    };
    if (World::current().activeSceneName == kTutorialScene) {
        pick(swords_Holster, swords_Hand, kTutorialSword, sword_Holster, sword_Hand, "the tutorial's sword");
        pick(bows_Holster, bows_Hand, kTutorialBow, bow_Holster, bow_Hand, "the tutorial's bow");
        return;
    }
    const std::string kind = Prefs::getString("zbran");
    const int i = Prefs::getInt("indexZbrane");
    const std::string melee = "the stored \"indexZbrane\" of \"" + kind + "\"";
    // Swords, axes and maces all land in the sword slots, so the rest of the code handles each of
    // them as WeaponState::Sword. Any other stored kind leaves those slots as they were.
    if (kind == "mec") pick(swords_Holster, swords_Hand, i, sword_Holster, sword_Hand, melee);
    else if (kind == "sekera") pick(axes_Holster, axes_Hand, i, sword_Holster, sword_Hand, melee);
    else if (kind == "kladivo") pick(maces_Holster, maces_Hand, i, sword_Holster, sword_Hand, melee);
    pick(bows_Holster, bows_Hand, Prefs::getInt("luk"), bow_Holster, bow_Hand, "the stored \"luk\"");
}

// Fills every empty slot with a placeholder made under kEmptyWeapon, the name DoSwitchWeapons
// tests to skip a kind without a model.
void HeroAnim::showStartWeapons() {
    auto standIn = [](Ref<GameObject>& slot) {
        if (slot) return false;
        slot = World::current().createObject(kEmptyWeapon);
        return true;
    };
    for (Ref<GameObject>* slot : {&sword_Hand, &sword_Holster, &bow_Hand, &bow_Quiver, &rifle_Hand, &rifle_Holster,
                                  &pistol_Hand, &pistol_Holster})
        standIn(*slot);
    // Filled apart from the others because the result matters: a placeholder bow stays hidden,
    // while a real one starts on the hero's back.
    const bool noBow = standIn(bow_Holster);
    show(sword_Hand, false);
    show(sword_Holster, true);
    show(bow_Hand, false);
    show(bow_Holster, !noBow);
    for (const Ref<GameObject>& o : {bow_Quiver, rifle_Hand, rifle_Holster, pistol_Hand, pistol_Holster})
        show(o, false);
}

bool HeroAnim::canSwapModels() const {
    return hMotor && hMotor->Grounded() && climbState == ClimbState::None && !isWeaponDraw;
}

// Toggles between drawn and holstered: Combat puts the weapon away, any other main state draws it.
// The state changes at once, while the models swap later in drawRoutine.
void HeroAnim::DoCombat() {
    if (!canSwapModels() || weaponState == WeaponState::None) return;
    struct Draw {
        ActionState action;
        Ref<GameObject> hand, holster;
        float holsterDelay, drawDelay;
    };
    Draw d{ActionState::None, nullptr, nullptr, 0.0f, 0.0f};
    switch (weaponState) {
        case WeaponState::Sword: d = {ActionState::DrawSword, sword_Hand, sword_Holster, 0.4f, 0.4f}; break;
        case WeaponState::Bow: d = {ActionState::DrawBow, bow_Hand, bow_Holster, 0.5f, 0.3f}; break;
        case WeaponState::Rifle: d = {ActionState::DrawRifle, rifle_Hand, rifle_Holster, 1.2f, 0.3f}; break;
        case WeaponState::Pistol: d = {ActionState::DrawPistol, pistol_Hand, pistol_Holster, 0.6f, 0.5f}; break;
        default: return;
    }
    actionState = d.action;
    if (mainState == MainState::Combat) {
        // The holster and hand trade places as arguments, so one routine serves both directions,
        // each with its own delay.
        startRoutine(drawRoutine(d.holster, d.hand, d.holsterDelay));
        mainState = MainState::Normal;
    } else {
        startRoutine(drawRoutine(d.hand, d.holster, d.drawDelay));
        mainState = MainState::Combat;
    }
}

// The references are taken by value because the routine outlives the caller's locals. isWeaponDraw
// blocks another draw or switch for the delay plus one second, 1.4 s for the sword.
Routine HeroAnim::drawRoutine(Ref<GameObject> shown, Ref<GameObject> hidden, float delay) {
    isWeaponDraw = true;
    co_await wait(delay);
    show(shown, true);
    show(hidden, false);
    co_await wait(1.0f);
    isWeaponDraw = false;
}

// Starts at the current weaponState and moves on until a kind has a model. The chain runs from
// Sword to None without looping back, so the search ends: with no bow or rifle model, Bow passes
// through Rifle to Pistol.
void HeroAnim::DoSwitchWeapons() {
    if (mainState == MainState::Combat || isWeaponDraw) return;
    for (;;) {
        struct Kind {
            Ref<GameObject> holster;
            WeaponState next;
        };
        Kind k{nullptr, WeaponState::None};
        switch (weaponState) {
            case WeaponState::Sword: k = {sword_Holster, WeaponState::Bow}; break;
            case WeaponState::Bow: k = {bow_Holster, WeaponState::Rifle}; break;
            case WeaponState::Rifle: k = {rifle_Holster, WeaponState::Pistol}; break;
            case WeaponState::Pistol: k = {pistol_Holster, WeaponState::None}; break;
            case WeaponState::None: show(lastWeapon, false); return;
            case WeaponState::Unarmed: return;
        }
        if (k.holster && k.holster->name() != kEmptyWeapon) {
            if (lastWeapon) startRoutine(swapRoutine(k.holster, lastWeapon));
            else if (weaponState == WeaponState::Sword) show(k.holster, true);
            lastWeapon = k.holster;
            return;
        }
        // A kind without a model is skipped.
        weaponState = k.next;
        // Hidden here because lastWeapon is cleared next, and no later swap would then know which
        // holster to hide.
        show(lastWeapon, false);
        lastWeapon = nullptr;
    }
}

// weaponState is read after the one-frame wait, so the quiver follows the weapon selected by then,
// not the one at the call.
Routine HeroAnim::swapRoutine(Ref<GameObject> shown, Ref<GameObject> hidden) {
    co_await nextFrame();
    show(shown, true);
    if (weaponState == WeaponState::Bow) show(bow_Quiver, true);
    show(hidden, false);
    if (weaponState != WeaponState::Bow) show(bow_Quiver, false);
}

// Positions past the end of objekty2 are ignored, so a scene with a shorter list simply lacks
// those elements.
void HeroAnim::showHud(std::size_t i, bool on) {
    if (i < objekty2.size()) show(objekty2[i], on);
}

void HeroAnim::zataseni() {
    showHud(6, false);
    showHud(5, false);
    // Has to run before the resets below, since DoCombat picks its models by weaponState and
    // returns at once on None. The routine it starts keeps its own references, so the resets do
    // not disturb the swap.
    DoCombat();
    actionState = ActionState::None;
    mainState = MainState::Normal;
    weaponState = WeaponState::None;
}

}  // namespace stin
