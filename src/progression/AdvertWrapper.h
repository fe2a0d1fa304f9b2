#pragma once
// What the interstitial and rewarded wrappers of the advert object share: an advert of their format is
// loaded ahead and again after each one shown (10 s after a failure), and each advert is shown between
// the advert manager's hooks.
#include <functional>
#include <string>

#include "platform/app/AdvertProvider.h"
#include "platform/core/Component.h"

namespace stin {

class AdvertWrapper : public Component {
    STIN_COMPONENT(AdvertWrapper)
public:
    static void describe(TypeBuilder<AdvertWrapper>& t);

    static constexpr float kRetry = 10.0f;

    void start() override { LoadAdvert(); }
    void LoadAdvert();

    bool loaded = false;  // the provider has one ready

protected:
    virtual AdvertFormat format() const = 0;
    virtual const char* label() const = 0;
    // Seconds from the report of a shown advert to the next load.
    virtual float reloadAfter() const = 0;
    // Shows the advert loaded ahead; its result goes to `done` while this wrapper exists. False, and
    // nothing shown, when none is ready.
    bool showLoaded(std::function<void(AdvertResult)> done);

private:
    void loadReport(AdvertResult result, const std::string& message);
    void showReport(AdvertResult result, const std::string& message);
};

}  // namespace stin
