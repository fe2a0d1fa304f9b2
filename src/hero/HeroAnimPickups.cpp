// What HeroAnim does when the hero enters a trigger volume of the level (pickups, arrow bundles, stars,
// hint and hazard volumes, the level's end), the hits it takes and its death.
#include <string>

#include "hero/HeroAnim.h"
#include "hero/HudObjects.h"
#include "hero/VariableManager.h"
#include "level/Takes.h"
#include "level/guiskript.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/LevelResults.h"
#include "traversal/HeroPhysic.h"

namespace stin {

namespace {

constexpr int kHit = 5;
constexpr float kPopupTime = 1.5f;
constexpr float kPickupGone = 1.0f;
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

void HeroAnim::onTriggerEnter(Collider& other) {
    if (levelOver()) return;
    GameObject& volume = other.gameObject();
    const std::string& name = volume.name();
    World& world = World::current();
    if (volume.compareTag("Takes")) collect(volume);
    if (volume.compareTag("sipy")) arrowBundle(volume);
    if (name == "HVEZDA") {
        counter += 1;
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
    if (name.starts_with("EndGame")) levelEnd();
    if (volume.compareTag("sipka")) {
        playSound(klipy, 1);
        dontDie = false;
        sipkaaa = true;
        cancelInvoke("sipkaBack");
        invoke("sipkaBack", 2.0f);
    }
    if (volume.compareTag("dontdie")) dontDie = true;
}

// A hero that leaves a soft-landing volume keeps falls survivable for 3 s more.
void HeroAnim::onTriggerExit(Collider&) {
    if (!hPhys || !hPhys->isRagdoll) invoke("BezSena", 3.0f);
}

void HeroAnim::BezSena() {
    if (!hPhys || !hPhys->isRagdoll) dontDie = false;
}

void HeroAnim::collect(GameObject& pickup) {
    Take = pickup.getComponent<Takes>();
    if (Takes* take = Take; take && (take->Type == Takes::TakeType::Gold || take->Type == Takes::TakeType::Food)) {
        if (take->Type == Takes::TakeType::Gold) {
            Log::info("penize");
            Gold += take->gold.Zlato;
            Prefs::setInt("gold", Prefs::getInt("gold") + take->gold.Zlato);
            showPopup(0, std::to_string(take->gold.Zlato) + " Gold");
        } else {
            Log::info("jidlo");
            if (zivoty < 100) {
                zivoty += take->food.Energie;
                showHealth();
            }
            showPopup(1, std::to_string(take->food.Energie) + " Food");
        }
        cancelInvoke("TakeTextOff");
        invoke("TakeTextOff", kPopupTime);
    }
    for (Collider* c : pickup.getComponents<Collider>()) c->setEnabled(false);
    if (Renderer* r = pickup.getComponent<Renderer>()) r->setEnabled(false);
    for (Transform* child : pickup.transform().children())
        if (child->gameObject().getComponent<Renderer>()) child->gameObject().setActive(false);
    if (AudioSource* sound = pickup.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
    World::current().destroy(&pickup, kPickupGone);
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

void HeroAnim::levelEnd() {
    guiskript* hud = dynamic_cast<guiskript*>(guisSkriptt.get());
    // First, so that the time stored is the clock's at this moment.
    if (hud) hud->finishLevel();
    showHud(kCompletePanel, true);
    if (VariableManager* vars = hud ? hud->getComponent<VariableManager>() : nullptr)
        setText(vars->GoldText, "Gold earned: " + std::to_string(Gold));
    mergeLevelResult(Prefs::getInt("level"), counter, hud ? hud->cass : 0.0f);
    if (hud) {
        setShown(hud->tlacitka, 4, false);
        for (std::size_t i : {3, 4, 1, 0, 5}) setShown(hud->dalsiToasty, i, false);
    }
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
