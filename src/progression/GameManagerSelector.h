#pragma once
// The weapon shop's controller in the scene "shop": it opens the carousel of the category chosen in
// "predvyber", holds the shop's experience level and gold, marks the items the stored ownership arrays
// own, takes the gold of a purchase and stores the arrays again. Level and gold are read again every
// half second, so gold or experience given meanwhile shows without reopening the shop.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class ItemsManager;
class Slider;
class Text;

class GameManagerSelector final : public Component {
    STIN_COMPONENT(GameManagerSelector)
    static void describe(TypeBuilder<GameManagerSelector>& t);

    void awake() override;
    void start() override;
    void update() override { RotateCurrentItem(); }

    void Purchase(int amount);
    void ResetPurshase();
    void ulozitPole();
    void UpdateLVL();
    void back();
    void back2();
    void ChangeToScene(const std::string& name);
    void Play();
    void jedna();
    void dva();
    void tri();
    void next();
    void prev();
    void OnQualitySliderChange(float val);
    void Children(bool state);
    void RotateCurrentItem();
    // A rewarded advert from the advert object: set false for 100 gold, true for 100 experience.
    void rewarded(bool set);

    // The items and the ownership array of a category ("vyber" 0 bows, 1 axes, 2 swords, 3 maces); empty
    // outside 0 to 3.
    std::vector<Ref<ItemsManager>>* items(int vyber);
    std::vector<int>* ownership(int vyber);
    // Marks item `index` of the category owned in its array, grown as needed, and stores that array.
    void markOwned(int vyber, int index);

    float Level = 0.0f;
    int Coins = 0;
    int CoinsSpent = 0;
    Ref<GameObject> ItemSelected;
    bool TurnTable = false;
    float Speed = 10.0f;
    std::vector<Ref<ItemsManager>> Bow, Axe, Mace, Sword;
    std::vector<Ref<GameObject>> objSYbranema;  // the four carousels, by "vyber"
    std::vector<int> bowsPoleX, swordsPoleX, macesPoleX, axesPoleX;
    std::vector<Ref<GameObject>> canvasy, tlacitka, weapontlacitko, itemy;
    int index = 0;
    Ref<Slider> QualitySlider;
    Ref<Text> percentLabel;

private:
    void showItem();  // `itemy` entry `index` alone
};

}  // namespace stin
