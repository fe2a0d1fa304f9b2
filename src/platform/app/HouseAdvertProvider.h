#pragma once
// The provider "house": the game's own full-screen cards, copies of content/prefabs/HouseAdvert.json
// drawn on the canvas above everything. The cards take turns; one card shows at a time and stays through
// scene loads until it is closed.
#include "platform/app/AdvertService.h"
#include "platform/app/HouseAdvert.h"

namespace stin {

class HouseAdvertProvider final : public AdvertProvider {
public:
    static constexpr const char* kPrefab = "HouseAdvert";

    explicit HouseAdvertProvider(const AdvertSettings& settings)
        : m_closeAfter(settings.closeAfter), m_rewardedSeconds(settings.rewardedSeconds) {}
    // A card on the screen stays and reports nothing.
    ~HouseAdvertProvider() override;

    std::string_view name() const override { return "house"; }
    // Ready when the card template can be read.
    void load(const AdvertRequest& request, AdvertReport report) override;
    void show(const AdvertRequest& request, AdvertReport report) override;

    HouseAdvert* showing() const { return m_showing; }

private:
    float m_closeAfter;
    float m_rewardedSeconds;
    int m_nextCard = 0;
    Ref<HouseAdvert> m_showing;
};

}  // namespace stin
