#pragma once
// Every way out of a level: restart, the shop, the main menu, the campaign's first scene and the next
// level, which first gives the advert object its chance and then loads the level named by "level"
// behind the HUD's loading bar.
#include "platform/core/GameObject.h"

namespace stin {

class Slider;
class TouchBridge;

// The exits' fields of the HUD, where scenes set them.
struct LevelExitFields {
    Ref<Slider> loadingUI;
    Ref<GameObject> Reklama;  // found by the tag "Reklamy" on first use
};

class LevelExits {
public:
    // The touch bridge's buttons are let go of around an advert; the loading runs as its routine.
    LevelExits(LevelExitFields& exits, TouchBridge& touch) : m_fields(exits), m_touch(touch) {}

    void restart();
    void toShop();
    void toMainMenu();
    void kampan();
    void NextLevel();
    void reklama();
    void PlayLoading();

    // The operation an advert object's interstitial component registers to show an advert.
    static constexpr const char* kShowInterstitial = "ShowInterstitial";

private:
    LevelExitFields& m_fields;
    TouchBridge& m_touch;
};

}  // namespace stin
