#pragma once
// The advert service of the running game: the provider named in content/settings.json ("adverts.provider":
// "house", the default, or "none") with the app and ad-unit identifiers and the player's consent from the
// same settings. A phone build puts its SDK's provider in with setProvider and game code stays as it is.
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AdvertProvider.h"
#include "platform/core/System.h"

namespace stin {

struct AdvertSettings {
    std::string provider = "house";
    std::string appId, interstitialUnit, rewardedUnit;
    bool consent = false;           // off until the player agrees: no personalised adverts
    float closeAfter = 3.0f;        // house cards: seconds before the close button shows
    float rewardedSeconds = 15.0f;  // house cards: a rewarded card's length

    // The "adverts" block of content/settings.json; a value of the wrong kind is named in one error
    // line and its default stays.
    static AdvertSettings fromSettings();
};

// "house" or "none"; another name is named in one error line and gives "none".
std::unique_ptr<AdvertProvider> makeAdvertProvider(const AdvertSettings& settings);

// The settings are read and the provider made at the first request, so that an engine that shows no
// advert never reads them.
class AdvertService final : public System {
public:
    AdvertService();
    ~AdvertService() override;

    // The current world's service; null when the engine has none.
    static AdvertService* get();

    const AdvertSettings& settings();
    AdvertProvider& provider();
    void setProvider(std::unique_ptr<AdvertProvider> provider);

    // A request of the format with the settings' identifiers and consent.
    AdvertRequest request(AdvertFormat format);
    void load(AdvertFormat format, AdvertReport report) { provider().load(request(format), std::move(report)); }
    void show(AdvertFormat format, AdvertReport report) { provider().show(request(format), std::move(report)); }

private:
    std::optional<AdvertSettings> m_settings;
    std::unique_ptr<AdvertProvider> m_provider;
};

}  // namespace stin
