/*
 * Gates interstitial requests with a flag, raised when a request is accepted and lowered by
 * ClearCooldown, which is invoked by name after the wait.
 */
#include "progression/InterstitialAdvert.h"

#include "platform/core/TypeBuilder.h"
#include "progression/Reklamy.h"

namespace stin {

void InterstitialAdvert::describe(TypeBuilder<InterstitialAdvert>& t) {
    STIN_FIELDS(t, cooldown);
    t.op("ShowInterstitial", &InterstitialAdvert::ShowInterstitial).op("ClearCooldown", &InterstitialAdvert::ClearCooldown);
}

void InterstitialAdvert::ShowInterstitial() {
    if (cooldown || Reklamy::switchedOff()) return;
    // Raised before showing, so the wait counts from the request, whatever the result.
    cooldown = true;
    invoke("ClearCooldown", kCooldown);
    showLoaded([](AdvertResult) {});
    releaseHudButtons();
}

STIN_REGISTER_COMPONENT(InterstitialAdvert)

}  // namespace stin
