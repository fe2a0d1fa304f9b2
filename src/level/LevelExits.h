#pragma once
// Every way out of a level: restart, the shop, the main menu, the campaign's first scene and the next
// level, which first gives the advert object its chance and then loads the level named by "level"
// behind the HUD's loading bar.
#include <memory>

#include "platform/core/Routine.h"

namespace stin {

class AsyncOperation;
class guiskript;

class LevelExits {
public:
    explicit LevelExits(guiskript& hud) : m_hud(hud) {}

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
    Routine loading(std::shared_ptr<AsyncOperation> load);
    guiskript& m_hud;
};

}  // namespace stin
