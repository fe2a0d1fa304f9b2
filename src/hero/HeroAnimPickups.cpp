// What HeroAnim does when the hero enters a trigger volume of the level (arrow bundles, stars, hint and
// hazard volumes; the level's own objects react to it for themselves), what they do to it (gold, food,
// the level's end), the hits it takes and its death.
#include <string>

#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "hero/HudObjects.h"
#include "hero/VariableManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"

namespace stin {

namespace {

constexpr int kHit = 5;
constexpr float kPopupTime = 1.5f;
constexpr std::size_t kStarSlots = 3;  // objekty2 2 to 4
// objekty2 roles.
constexpr std::size_t kDeathPanel = 0, kCompletePanel = 1, kFirstStar = 2, kHiddenByDeath[] = {7, 8},
                      kJumpDownHint = 9;

void setText(GameObject* o, const std::string& s) {
    if (Text* t = o ? o->getComponentInChildren<Text>(true) : nullptr) t->text = s;
}

}  // namespace

// A finished level is over for the hero: nothing it walks into counts any more.
bool HeroAnim::levelOver() const { return guisSkriptt && guisSkriptt->levelFinished(); }

// Killed in combat or by a fall, even before the death screen shows: only a restart brings the hero back.
bool HeroAnim::isDead() const { return deady || (hPhys && hPhys->ddead); }

// The figure's bones are passive trigger volumes while it is animated: they are not places the hero enters.
bool HeroAnim::ownBone(const Collider& other) const { return other.transform().isChildOf(transform()); }

void HeroAnim::onTriggerEnter(Collider& other) {
    if (levelOver() || isDead() || ownBone(other)) return;
    GameObject& volume = other.gameObject();
    // The level's objects react first (pickups, the level's end, soft landings), then the hero's own volumes.
    doEnterDel(volume);
    const std::string& name = volume.name();
    World& world = World::current();
    if (volume.compareTag("sipy")) arrowBundle(volume);
    // The body and the blade in hand may both enter a star in one step: it counts for the first only.
    if (name == "HVEZDA" && volume.activeSelf()) {
        counter += 1;
        volume.setActive(false);
        world.destroy(&volume);
        playSound(zvuk, 0);
    }
    if (name == "JUMP DOWN TRIGGER") {
        showHud(kJumpDownHint, true);
        invoke("vypniSkokLabel", 3.0f);
        world.destroy(&volume);
        playSound(zvuk, 1);
    }
    if (name == "DEAD TRIGGER") showHud(kDeathPanel, true);
    if (volume.compareTag("sipka")) {
        playSound(klipy, 1);
        dontDie = false;
        sipkaaa = true;
        cancelInvoke("sipkaBack");
        invoke("sipkaBack", 2.0f);
    }
}

// A hero that leaves a soft-landing volume keeps falls survivable for 3 s more.
void HeroAnim::onTriggerExit(Collider& other) {
    if (ownBone(other)) return;
    if (!hPhys || !hPhys->isRagdoll) invoke("BezSena", 3.0f);
}

void HeroAnim::BezSena() {
    if (!hPhys || !hPhys->isRagdoll) dontDie = false;
}

void HeroAnim::addGold(int amount) {
    Log::info("penize");
    Gold += amount;
    Prefs::setInt("gold", Prefs::getInt("gold") + amount);
    showPopup(0, std::to_string(amount) + " Gold");
}

void HeroAnim::heal(int energy) {
    Log::info("jidlo");
    if (zivoty < 100) {
        zivoty += energy;
        showHealth();
    }
    showPopup(1, std::to_string(energy) + " Food");
}

// TakeText 0 is the gold pop-up, 1 the food one; the other one hides.
void HeroAnim::showPopup(std::size_t shown, const std::string& label) {
    setShown(TakeText, 1 - shown, false);
    setShown(TakeText, shown, true);
    GameObject* popup = shown < TakeText.size() ? TakeText[shown].get() : nullptr;
    setText(popup, label);
    if (Animation* anim = popup ? popup->getComponent<Animation>() : nullptr; anim && !anim->isPlaying()) {
        anim->rewind();
        anim->play();
    }
    cancelInvoke("TakeTextOff");
    invoke("TakeTextOff", kPopupTime);
}

void HeroAnim::TakeTextOff() {
    if (isShown(TakeText, 0))
        setShown(TakeText, 0, false);
    else
        setShown(TakeText, 1, false);
}

void HeroAnim::arrowBundle(GameObject& bundle) {
    World::current().destroy(&bundle);
    if (bundle.name().starts_with("Redtoulec"))
        pocetSipuRed += 3;
    else
        pocetSipu += 5;
    DruhSipu = pocetSipuRed <= 0 ? 0 : 1;
    playSound(klipy, 0);
    showArrowCount();
}

void HeroAnim::finish() {
    showHud(kCompletePanel, true);
    if (VariableManager* vars = guisSkriptt ? guisSkriptt->getComponent<VariableManager>() : nullptr)
        setText(vars->GoldText, "Gold earned: " + std::to_string(Gold));
    invoke("pauseed", 2.0f);
    // A level holds three stars at most; more would light objects of other roles.
    for (std::size_t i = 0; i < static_cast<std::size_t>(counter) && i < kStarSlots; ++i) {
        showHud(kFirstStar + i, true);
        const GameObject* star = kFirstStar + i < objekty2.size() ? objekty2[kFirstStar + i].get() : nullptr;
        Log::info("hvezdy " + (star ? star->name() : std::string("(none)")));
    }
}

void HeroAnim::utok() {
    if ((hPhys && hPhys->isRagdoll) || deady || levelOver()) return;
    zivoty -= kHit;
    showHealth();
    if (zivoty > 0) return;
    deadState();
    playSound(zvuk, 5);
    invoke("pausee", 2.0f);
}

void HeroAnim::deadState() {
    zivoty = 0;
    showHealth();
    if (hPhys) hPhys->start = true;
    // Limp with or without the ragdoll: no walking, turning, jumping or climbing until the level restarts.
    if (hClimb) {
        if (mainState == MainState::Climbing) hClimb->ExitClimb();
        hClimb->canClimb = false;
    }
    if (hMotor) hMotor->canMove = false;
    deady = true;
}

void HeroAnim::pausee() {
    if (HeroHud* hud = guisSkriptt) hud->deathPanel();
    showHud(kDeathPanel, true);
    for (std::size_t i : kHiddenByDeath) showHud(i, false);
    Time::timeScale = 0.0f;
}

void HeroAnim::pauseed() { Time::timeScale = 0.0f; }

void HeroAnim::vypniSkokLabel() { showHud(kJumpDownHint, false); }

void HeroAnim::sipkaBack() { sipkaaa = false; }

void HeroAnim::showHealth() {
    if (Text* t = zivotyy) t->text = std::to_string(zivoty);
}

}  // namespace stin
