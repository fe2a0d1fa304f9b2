#pragma once
// The rewarded wrapper on the advert object, asked by the shop's buttons: an advert watched to its end
// adds 100 gold, or 100 experience, to the store and plays the confirmation sound; one closed early or
// broken off grants nothing. The next advert is loaded a second after each report, 10 s after a failure.
#include "platform/app/AdvertProvider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class AudioSource;

class RewardedAdvert final : public Component {
    STIN_COMPONENT(RewardedAdvert)
public:
    static void describe(TypeBuilder<RewardedAdvert>& t);

    static constexpr int kGold = 100;
    static constexpr float kExperience = 100.0f;
    static constexpr float kReload = 1.0f;
    static constexpr float kRetry = 10.0f;

    void start() override { LoadAdvert(); }

    // set false asks for the gold reward, true for the experience reward.
    void ShowRewarded(bool set);
    void LoadAdvert();

    bool zkusenosti = false;  // the reward of the advert asked for last: experience, else gold
    bool loaded = false;
    Ref<AudioSource> confirmation;

private:
    void loadReport(AdvertResult result, const std::string& message);
    void showReport(bool experience, AdvertResult result, const std::string& message);
};

}  // namespace stin
