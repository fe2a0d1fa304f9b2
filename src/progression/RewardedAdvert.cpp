/*
 * Asks the base wrapper to show a loaded advert and pays the reward from its result callback,
 * which carries its own copy of `set`. When none is ready, a load is started instead and this
 * request is not repeated.
 */
#include "progression/RewardedAdvert.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace stin {

void RewardedAdvert::describe(TypeBuilder<RewardedAdvert>& t) {
    STIN_FIELDS(t, zkusenosti, confirmation);
    t.op("ShowRewarded", &RewardedAdvert::ShowRewarded);
}

void RewardedAdvert::ShowRewarded(bool set) {
    zkusenosti = set;
    // The reward is the one asked for with this advert, whatever is asked for while it shows.
    const bool shown = showLoaded([this, set](AdvertResult r) {
        if (r == AdvertResult::Completed) grant(set);
    });
    if (!shown) {
        Log::info("rewarded advert: none is ready");
        LoadAdvert();
    }
}

void RewardedAdvert::grant(bool experience) {
    // The amount is added to what is stored: 250 gold becomes 350.
    if (experience)
        Prefs::setFloat("xp", Prefs::getFloat("xp") + kExperience);
    else
        Prefs::setInt("gold", Prefs::getInt("gold") + kGold);
    if (AudioSource* sound = confirmation) sound->play();
}

STIN_REGISTER_COMPONENT(RewardedAdvert)

}  // namespace stin
