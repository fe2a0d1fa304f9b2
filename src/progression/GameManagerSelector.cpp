/*
 * Runs the weapon shop on parallel categories, each a list of items and an array of ownership
 * flags reached through the same number. The flags are read from the store in awake, turned into
 * item locks in start and written back by markOwned or ulozitPole. Level and Coins are working
 * copies of the stored "xp" and "gold", refreshed by the repeating UpdateLVL, which has the
 * carousels redraw their labels on a change. The other operations bound in describe load scenes,
 * switch panels, set the quality level or ask for a rewarded advert.
 */
#include "progression/GameManagerSelector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/ItemsManager.h"
#include "progression/PlayerPrefsX.h"
#include "progression/RewardedAdvert.h"
#include "progression/SelectorManager.h"
#include "progression/ShopRules.h"

namespace stin {

namespace {

void showAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& o : list)
        if (o) o->setActive(on);
}

// An index past the end or an empty reference is ignored, so a scene may fill its lists only
// partly.
void showEntry(const std::vector<Ref<GameObject>>& list, std::size_t i, bool on) {
    if (i < list.size() && list[i]) list[i]->setActive(on);
}

}  // namespace

void GameManagerSelector::describe(TypeBuilder<GameManagerSelector>& t) {
    STIN_FIELDS(t, Level, Coins, CoinsSpent, ItemSelected, TurnTable, Speed, Bow, Axe, Mace, Sword, objSYbranema,
                bowsPoleX, swordsPoleX, macesPoleX, axesPoleX, canvasy, tlacitka, weapontlacitko, itemy, index,
                QualitySlider, percentLabel);
    t.op("Purchase", &GameManagerSelector::Purchase)
        .op("ResetPurshase", &GameManagerSelector::ResetPurshase)
        .op("ulozitPole", &GameManagerSelector::ulozitPole)
        .op("UpdateLVL", &GameManagerSelector::UpdateLVL)
        .op("back", &GameManagerSelector::back)
        .op("back2", &GameManagerSelector::back2)
        .op("ChangeToScene", &GameManagerSelector::ChangeToScene)
        .op("Play", &GameManagerSelector::Play)
        .op("jedna", &GameManagerSelector::jedna)
        .op("dva", &GameManagerSelector::dva)
        .op("tri", &GameManagerSelector::tri)
        .op("next", &GameManagerSelector::next)
        .op("prev", &GameManagerSelector::prev)
        .op("OnQualitySliderChange", &GameManagerSelector::OnQualitySliderChange)
        .op("Children", &GameManagerSelector::Children)
        .op("rewarded", &GameManagerSelector::rewarded);
}

// Must number the categories as ownership does: start pairs an item list with a flag array by this
// number alone.
std::vector<Ref<ItemsManager>>* GameManagerSelector::items(int vyber) {
    switch (vyber) {
        case 0: return &Bow;
        case 1: return &Axe;
        case 2: return &Sword;
        case 3: return &Mace;
        default: return nullptr;
    }
}

std::vector<int>* GameManagerSelector::ownership(int vyber) {
    switch (vyber) {
        case 0: return &bowsPoleX;
        case 1: return &axesPoleX;
        case 2: return &swordsPoleX;
        case 3: return &macesPoleX;
        default: return nullptr;
    }
}

void GameManagerSelector::awake() {
    const int vyber = Prefs::getInt("vyber");
    if (vyber >= 0) showEntry(objSYbranema, static_cast<std::size_t>(vyber), true);
    // Relies on kShopCategories staying within the cases of ownership, which returns null beyond
    // them. Done in awake so that the arrays are filled when start sets the locks.
    for (int c = 0; c < kShopCategories; ++c) *ownership(c) = PlayerPrefsX::GetIntArray(ownershipKey(c));
}

void GameManagerSelector::start() {
    Time::timeScale = 1.0f;
    Level = std::min(shopLevel(Prefs::getFloat("xp")), kShopLevelCap);
    Coins = Prefs::getInt("gold");
    // Items past a short stored array keep the scene's lock.
    for (int c = 0; c < kShopCategories; ++c) {
        const std::vector<Ref<ItemsManager>>& list = *items(c);
        const std::vector<int>& owned = *ownership(c);
        // A flag other than 1 locks the item.
        for (std::size_t i = 0; i < owned.size() && i < list.size(); ++i)
            if (ItemsManager* item = list[i]) item->Locked = owned[i] != 1;
    }
    invokeRepeating("UpdateLVL", 0.5f, 0.5f);
}

// A price equal to the gold passes and leaves 0; a higher one changes nothing and the caller is
// not told. The new amount is stored at once because UpdateLVL soon reads "gold" back over Coins.
// As both then agree, the purchase itself does not count as a change there.
void GameManagerSelector::Purchase(int amount) {
    if (Coins - amount < 0) return;
    Coins -= amount;
    CoinsSpent += amount;
    Prefs::setInt("gold", Coins);
}

void GameManagerSelector::ResetPurshase() {
    Coins += CoinsSpent;
    CoinsSpent = 0;
}

// The counterpart of the loading in awake: it stores the array of each category, where markOwned
// stores just the one it changed.
void GameManagerSelector::ulozitPole() {
    for (int c = 0; c < kShopCategories; ++c) PlayerPrefsX::SetIntArray(ownershipKey(c), *ownership(c));
}

void GameManagerSelector::markOwned(int vyber, int i) {
    std::vector<int>* owned = ownership(vyber);
    if (!owned || i < 0) return;
    // Growing fills the gap with unowned flags: for 3 stored flags and i = 5 the array becomes 6
    // long, with 3 and 4 left at 0.
    if (owned->size() <= static_cast<std::size_t>(i)) owned->resize(static_cast<std::size_t>(i) + 1, 0);
    (*owned)[static_cast<std::size_t>(i)] = 1;
    PlayerPrefsX::SetIntArray(ownershipKey(vyber), *owned);
}

// Keeps the old values, reads the store again and compares, so the scene search and the redraw
// happen only on a change. A level that rises further above the cap is no change, since both sides
// are capped.
void GameManagerSelector::UpdateLVL() {
    // The labels show the level capped, as UpdateValues leaves it.
    const float level = std::min(Level, kShopLevelCap);
    const int coins = Coins;
    Level = shopLevel(Prefs::getFloat("xp"));
    Coins = Prefs::getInt("gold");
    // Gold or experience given meanwhile (a rewarded advert) shows on the open carousel's labels too.
    if (std::min(Level, kShopLevelCap) != level || Coins != coins)
        for (SelectorManager* carousel : World::current().findObjectsOfType<SelectorManager>()) carousel->UpdateValues();
}

void GameManagerSelector::back() { SceneManager::get().loadScene("mainMenu"); }
void GameManagerSelector::back2() { SceneManager::get().loadScene("predvyber"); }
void GameManagerSelector::ChangeToScene(const std::string& name) { SceneManager::get().loadScene(name); }

void GameManagerSelector::Play() {
    showAll(weapontlacitko, false);
    // The canvas is picked by its position, so the order of `canvasy` in the scene matters.
    showEntry(canvasy, 2, false);
    showAll(tlacitka, true);
}

// These three share one key, so the last one called decides the stored value.
void GameManagerSelector::jedna() { Prefs::setInt("zmacklytlacitko", 0); }
void GameManagerSelector::dva() { Prefs::setInt("zmacklytlacitko", 1); }
void GameManagerSelector::tri() { Prefs::setInt("zmacklytlacitko", 2); }

// Wraps over two entries, 0 to 1 and 1 to 0, matching the two that showItem hides.
void GameManagerSelector::next() {
    index = index == 1 ? 0 : index + 1;
    showItem();
}

void GameManagerSelector::prev() {
    index = index == 0 ? 1 : index - 1;
    showItem();
}

// Hides both entries before showing one, so the previous item never stays beside the new one. An
// index outside the list shows nothing.
void GameManagerSelector::showItem() {
    showEntry(itemy, 0, false);
    showEntry(itemy, 1, false);
    if (index >= 0) showEntry(itemy, static_cast<std::size_t>(index), true);
}

void GameManagerSelector::OnQualitySliderChange(float val) {
    // The cast drops a fraction, while the label below is worked out from the slider's own value:
    // 3 gives level 3 and "60%".
    const int level = static_cast<int>(val);
    QualitySettings::setQualityLevel(level);
    Prefs::setInt("SetQualityLevel", level);
    if (Text* label = percentLabel) label->text = std::to_string(static_cast<int>(std::lround(val * 20.0f))) + "%";
}

void GameManagerSelector::Children(bool state) {
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(state);
}

// Turns the item about the centre of its bounding box, so it spins in place even when its origin
// lies off centre; without an ItemsManager the origin has to do. At Speed 10 a frame of 0.02 s
// passes an angle of 2.
void GameManagerSelector::RotateCurrentItem() {
    GameObject* item = ItemSelected;
    if (!TurnTable || !item) return;
    const ItemsManager* data = item->getComponent<ItemsManager>();
    const Vector3 centre = data ? data->BoundingBox().center : item->transform().position();
    item->transform().rotateAround(centre, Vector3::up(), Speed * Time::deltaTime * 10.0f);
}

// Looks the advert object up by tag on each call; when the object or its component is missing, the
// request does nothing.
void GameManagerSelector::rewarded(bool set) {
    GameObject* adverts = World::current().findWithTag("Reklamy");
    if (RewardedAdvert* advert = adverts ? adverts->getComponent<RewardedAdvert>() : nullptr) advert->ShowRewarded(set);
}

STIN_REGISTER_COMPONENT(GameManagerSelector)

}  // namespace stin
