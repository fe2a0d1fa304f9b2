#pragma once
// The rewarded wrapper on the advert object, asked by the shop's buttons: an advert watched to its end
// adds 100 gold, or 100 experience, to the store and plays the confirmation sound; one closed early or
// broken off grants nothing. The next advert is loaded a second after each report.
#include "platform/core/GameObject.h"
#include "progression/AdvertWrapper.h"

namespace stin {

class AudioSource;

class RewardedAdvert final : public AdvertWrapper {
    STIN_COMPONENT(RewardedAdvert)
public:
    static void describe(TypeBuilder<RewardedAdvert>& t);

    static constexpr int kGold = 100;
    static constexpr float kExperience = 100.0f;

    // set false asks for the gold reward, true for the experience reward.
    void ShowRewarded(bool set);

    bool zkusenosti = false;  // the reward of the advert asked for last: experience, else gold
    Ref<AudioSource> confirmation;

protected:
    AdvertFormat format() const override { return AdvertFormat::Rewarded; }
    const char* label() const override { return "rewarded advert"; }
    float reloadAfter() const override { return 1.0f; }

private:
    void grant(bool experience);
};

}  // namespace stin
