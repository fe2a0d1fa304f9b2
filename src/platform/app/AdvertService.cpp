/*
 * Turns the "adverts" settings into one provider and passes it the requests of game code. Settings
 * are read once and kept, and the provider is made from them when first asked for, unless
 * setProvider has put one in before. A request takes its identifiers and consent from the same
 * kept settings, so loading and showing a format name the same ad unit. A bad value costs an error
 * line and never stops the game.
 */
#include "platform/app/AdvertService.h"

#include <charconv>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/HouseAdvertProvider.h"
#include "platform/app/NoAdvertProvider.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace stin {

std::string_view toString(AdvertResult result) {
    switch (result) {
        case AdvertResult::Loaded: return "loaded";
        case AdvertResult::NotAvailable: return "not available";
        case AdvertResult::Failed: return "failed";
        case AdvertResult::Closed: return "closed";
        case AdvertResult::Completed: return "completed";
    }
    return "?";
}

namespace {

void badSetting(std::string_view key, const std::string& value, std::string_view wanted) {
    Log::error("settings.json: \"adverts." + std::string(key) + "\" is " + value + ", not " + std::string(wanted) +
               "; its default stays");
}

// An empty value counts as missing, so settings can't blank out a default. A number or boolean
// arrives as its JSON text.
void readString(std::string_view key, std::string& out) {
    if (std::string v = Application::setting("adverts." + std::string(key)); !v.empty()) out = v;
}

void readBool(std::string_view key, bool& out) {
    const std::string v = Application::setting("adverts." + std::string(key));
    if (v == "true" || v == "false")
        out = v == "true";
    else if (!v.empty())
        badSetting(key, v, "true or false");
}

void readSeconds(std::string_view key, float& out) {
    const std::string v = Application::setting("adverts." + std::string(key));
    if (v.empty()) return;
    float seconds = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
    // The whole text must be a number: "3s" parses as 3 but stops before the "s" and is refused.
    // NaN needs its own test because it passes both range comparisons; 0 and 600 themselves are
    // accepted.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds) || seconds < 0.0f || seconds > 600.0f)
        badSetting(key, v, "a number of seconds from 0 to 600");
    else
        out = seconds;
}

}  // namespace

AdvertSettings AdvertSettings::fromSettings() {
    AdvertSettings s;
    readString("provider", s.provider);
    readString("app_id", s.appId);
    readString("interstitial_unit", s.interstitialUnit);
    readString("rewarded_unit", s.rewardedUnit);
    readBool("consent", s.consent);
    readSeconds("house.close_after", s.closeAfter);
    readSeconds("house.rewarded_seconds", s.rewardedSeconds);
    return s;
}

std::unique_ptr<AdvertProvider> makeAdvertProvider(const AdvertSettings& settings) {
    if (settings.provider == "house") return std::make_unique<HouseAdvertProvider>(settings);
    if (settings.provider != "none")
        Log::error("settings.json: \"adverts.provider\" is \"" + settings.provider +
                   "\", not \"house\" or \"none\"; no adverts are shown");
    // An unknown name falls through to here as well, so callers get a provider to call in every
    // case.
    return std::make_unique<NoAdvertProvider>();
}

AdvertService::AdvertService() = default;

AdvertService::~AdvertService() = default;

AdvertService* AdvertService::get() { return World::exists() ? World::current().system<AdvertService>() : nullptr; }

const AdvertSettings& AdvertService::settings() {
    if (!m_settings) m_settings = AdvertSettings::fromSettings();
    return *m_settings;
}

AdvertProvider& AdvertService::provider() {
    if (!m_provider) m_provider = makeAdvertProvider(settings());
    return *m_provider;
}

void AdvertService::setProvider(std::unique_ptr<AdvertProvider> provider) {
    // Null becomes the provider without adverts; left null, the next provider() call would make
    // the one from the settings instead.
    m_provider = provider ? std::move(provider) : std::make_unique<NoAdvertProvider>();
}

AdvertRequest AdvertService::request(AdvertFormat format) {
    const AdvertSettings& s = settings();
    AdvertRequest r;
    r.format = format;
    r.appId = s.appId;
    r.unitId = format == AdvertFormat::Interstitial ? s.interstitialUnit : s.rewardedUnit;
    r.personalised = s.consent;
    return r;
}

}  // namespace stin
