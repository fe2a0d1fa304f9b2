#include "progression/InterstitialAdvert.h"

#include "platform/app/AdvertService.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "progression/Reklamy.h"

namespace stin {

void InterstitialAdvert::describe(TypeBuilder<InterstitialAdvert>& t) {
    STIN_FIELDS(t, cooldown, loaded);
    t.op("ShowInterstitial", &InterstitialAdvert::ShowInterstitial)
        .op("LoadAdvert", &InterstitialAdvert::LoadAdvert)
        .op("ClearCooldown", &InterstitialAdvert::ClearCooldown);
}

void InterstitialAdvert::LoadAdvert() {
    AdvertService* adverts = AdvertService::get();
    if (!adverts || loaded) return;
    Ref<InterstitialAdvert> self(this);
    adverts->load(AdvertFormat::Interstitial, [self](AdvertResult r, const std::string& m) {
        if (InterstitialAdvert* me = self) me->loadReport(r, m);
    });
}

void InterstitialAdvert::loadReport(AdvertResult result, const std::string& message) {
    loaded = result == AdvertResult::Loaded;
    if (result == AdvertResult::Failed) {
        Log::warning("interstitial advert: load failed: " + message + "; again in 10 s");
        invoke("LoadAdvert", kRetry);
    }
}

void InterstitialAdvert::ShowInterstitial() {
    if (cooldown || Reklamy::switchedOff()) return;
    cooldown = true;
    invoke("ClearCooldown", kCooldown);
    AdvertService* adverts = AdvertService::get();
    if (adverts && loaded) {
        loaded = false;
        if (Reklamy* manager = Reklamy::instance()) {
            manager->reklam();
            manager->showing = true;
        }
        Ref<InterstitialAdvert> self(this);
        adverts->show(AdvertFormat::Interstitial, [self](AdvertResult r, const std::string& m) {
            if (InterstitialAdvert* me = self) me->showReport(r, m);
        });
    }
    releaseHudButtons();
}

void InterstitialAdvert::showReport(AdvertResult result, const std::string& message) {
    if (Reklamy* manager = Reklamy::instance()) manager->ReklamaON();
    if (result == AdvertResult::Failed) {
        Log::warning("interstitial advert: show failed: " + message + "; another is loaded in 10 s");
        invoke("LoadAdvert", kRetry);
    } else if (result != AdvertResult::NotAvailable) {
        invoke("LoadAdvert", kReloadAfterShow);
    }
}

STIN_REGISTER_COMPONENT(InterstitialAdvert)

}  // namespace stin
