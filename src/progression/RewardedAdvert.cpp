#include "progression/RewardedAdvert.h"

#include "platform/app/AdvertService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "progression/Reklamy.h"

namespace stin {

void RewardedAdvert::describe(TypeBuilder<RewardedAdvert>& t) {
    STIN_FIELDS(t, zkusenosti, loaded, confirmation);
    t.op("ShowRewarded", &RewardedAdvert::ShowRewarded).op("LoadAdvert", &RewardedAdvert::LoadAdvert);
}

void RewardedAdvert::LoadAdvert() {
    AdvertService* adverts = AdvertService::get();
    if (!adverts || loaded) return;
    Ref<RewardedAdvert> self(this);
    adverts->load(AdvertFormat::Rewarded, [self](AdvertResult r, const std::string& m) {
        if (RewardedAdvert* me = self) me->loadReport(r, m);
    });
}

void RewardedAdvert::loadReport(AdvertResult result, const std::string& message) {
    loaded = result == AdvertResult::Loaded;
    if (result == AdvertResult::Failed) {
        Log::warning("rewarded advert: load failed: " + message + "; again in 10 s");
        invoke("LoadAdvert", kRetry);
    }
}

void RewardedAdvert::ShowRewarded(bool set) {
    zkusenosti = set;
    AdvertService* adverts = AdvertService::get();
    if (!adverts) return;
    if (!loaded) {
        Log::info("rewarded advert: none is ready");
        LoadAdvert();
        return;
    }
    loaded = false;
    if (Reklamy* manager = Reklamy::instance()) {
        manager->reklam();
        manager->showing = true;
    }
    // The reward is the one asked for with this advert, whatever is asked for while it shows.
    Ref<RewardedAdvert> self(this);
    adverts->show(AdvertFormat::Rewarded, [self, set](AdvertResult r, const std::string& m) {
        if (RewardedAdvert* me = self) me->showReport(set, r, m);
    });
}

void RewardedAdvert::showReport(bool experience, AdvertResult result, const std::string& message) {
    if (Reklamy* manager = Reklamy::instance()) manager->ReklamaON();
    if (result == AdvertResult::Completed) {
        if (experience)
            Prefs::setFloat("xp", Prefs::getFloat("xp") + kExperience);
        else
            Prefs::setInt("gold", Prefs::getInt("gold") + kGold);
        if (AudioSource* sound = confirmation) sound->play();
    }
    if (result == AdvertResult::Failed) {
        Log::warning("rewarded advert: show failed: " + message + "; another is loaded in 10 s");
        invoke("LoadAdvert", kRetry);
    } else if (result != AdvertResult::NotAvailable) {
        invoke("LoadAdvert", kReload);
    }
}

STIN_REGISTER_COMPONENT(RewardedAdvert)

}  // namespace stin
