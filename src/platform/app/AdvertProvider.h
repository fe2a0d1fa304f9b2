#pragma once
// What game code asks of an advertising network, whatever plays the adverts: a phone build's SDK, the
// house cards drawn on the canvas, or nothing. A provider never blocks the frame loop: every call returns
// at once and its report comes later, from the frame loop, or before returning when the answer is known
// at once. The report of a request comes exactly once.
#include <functional>
#include <string>
#include <string_view>

namespace stin {

enum class AdvertFormat { Interstitial, Rewarded };

enum class AdvertResult {
    Loaded,        // load: an advert of the format is ready to show
    NotAvailable,  // load or show: this provider has no adverts at all
    Failed,        // load or show: nothing was shown, or the advert broke off while showing
    Closed,        // show: the advert was closed (a rewarded one before its end)
    Completed,     // show: a rewarded advert was watched to its end; an interstitial never reports it
};

struct AdvertRequest {
    AdvertFormat format = AdvertFormat::Interstitial;
    std::string appId;
    std::string unitId;
    // Only with the player's consent may a network choose adverts by what it knows of the player.
    bool personalised = false;
};

using AdvertReport = std::function<void(AdvertResult result, const std::string& message)>;

class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    virtual std::string_view name() const = 0;
    virtual void load(const AdvertRequest& request, AdvertReport report) = 0;
    virtual void show(const AdvertRequest& request, AdvertReport report) = 0;
};

std::string_view toString(AdvertResult result);

}  // namespace stin
