#pragma once
// The interstitial wrapper on the advert object: the HUD's next level asks it for an advert by the
// call by name "ShowInterstitial". A request within 60 s of game time after the last one is ignored;
// one with the advert switch off too. An advert is loaded ahead, the next one 5 s after an advert closes,
// again 10 s after a load or show failed.
#include "platform/app/AdvertProvider.h"
#include "platform/core/Component.h"

namespace stin {

class InterstitialAdvert final : public Component {
    STIN_COMPONENT(InterstitialAdvert)
public:
    static void describe(TypeBuilder<InterstitialAdvert>& t);

    static constexpr float kCooldown = 60.0f;
    static constexpr float kReloadAfterShow = 5.0f;
    static constexpr float kRetry = 10.0f;

    void start() override { LoadAdvert(); }

    void ShowInterstitial();
    void LoadAdvert();
    void ClearCooldown() { cooldown = false; }

    bool cooldown = false;  // an advert was asked for within the last 60 s
    bool loaded = false;    // the provider has one ready

private:
    void loadReport(AdvertResult result, const std::string& message);
    void showReport(AdvertResult result, const std::string& message);
};

}  // namespace stin
