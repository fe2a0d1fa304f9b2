#pragma once
// The interstitial wrapper on the advert object: the HUD's next level asks it for an advert by the
// call by name "ShowInterstitial". A request within 60 s of game time after the last one is ignored;
// one with the advert switch off too. The next advert is loaded 5 s after one closed.
#include "progression/AdvertWrapper.h"

namespace stin {

class InterstitialAdvert final : public AdvertWrapper {
    STIN_COMPONENT(InterstitialAdvert)
public:
    static void describe(TypeBuilder<InterstitialAdvert>& t);

    static constexpr float kCooldown = 60.0f;

    void ShowInterstitial();
    void ClearCooldown() { cooldown = false; }

    bool cooldown = false;  // an advert was asked for within the last 60 s

protected:
    AdvertFormat format() const override { return AdvertFormat::Interstitial; }
    const char* label() const override { return "interstitial advert"; }
    float reloadAfter() const override { return 5.0f; }
};

}  // namespace stin
