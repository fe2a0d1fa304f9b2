/*
 * Keeps one advert loaded ahead in a cycle: a load report sets the flag or schedules a retry,
 * showLoaded uses the flag up, and the show report schedules the next load. Subclasses supply the
 * format, the label and the delay.
 */
#include "progression/AdvertWrapper.h"

#include "platform/app/AdvertService.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "progression/Reklamy.h"

namespace stin {

void AdvertWrapper::describe(TypeBuilder<AdvertWrapper>& t) {
    STIN_FIELDS(t, loaded);
    t.op("LoadAdvert", &AdvertWrapper::LoadAdvert);
}

void AdvertWrapper::LoadAdvert() {
    AdvertService* adverts = AdvertService::get();
    if (!adverts || loaded) return;
    // The report may come after this wrapper is destroyed; the callback then finds the reference
    // empty and does nothing.
    Ref<AdvertWrapper> self(this);
    adverts->load(format(), [self](AdvertResult r, const std::string& m) {
        if (AdvertWrapper* me = self) me->loadReport(r, m);
    });
}

void AdvertWrapper::loadReport(AdvertResult result, const std::string& message) {
    loaded = result == AdvertResult::Loaded;
    // Only a failure is retried; a NotAvailable result leaves loaded false and schedules nothing.
    if (result == AdvertResult::Failed) {
        Log::warning(std::string(label()) + ": load failed: " + message + "; again in 10 s");
        invoke("LoadAdvert", kRetry);
    }
}

bool AdvertWrapper::showLoaded(std::function<void(AdvertResult)> done) {
    AdvertService* adverts = AdvertService::get();
    if (!adverts || !loaded) return false;
    // Cleared before showing, so a second call returns false until another load succeeds.
    loaded = false;
    if (Reklamy* manager = Reklamy::instance()) {
        manager->reklam();
        manager->showing = true;
    }
    Ref<AdvertWrapper> self(this);
    adverts->show(format(), [self, done = std::move(done)](AdvertResult r, const std::string& m) {
        // Outside the wrapper check, so the manager's hook runs even when the wrapper is gone.
        if (Reklamy* manager = Reklamy::instance()) manager->ReklamaON();
        if (AdvertWrapper* me = self) {
            // Schedules the next load before done hands control to the caller.
            me->showReport(r, m);
            done(r);
        }
    });
    return true;
}

void AdvertWrapper::showReport(AdvertResult result, const std::string& message) {
    if (result == AdvertResult::Failed) {
        Log::warning(std::string(label()) + ": show failed: " + message + "; another is loaded in 10 s");
        invoke("LoadAdvert", kRetry);
    } else if (result != AdvertResult::NotAvailable) {
        invoke("LoadAdvert", reloadAfter());
    }
}

STIN_REGISTER_COMPONENT(AdvertWrapper)

}  // namespace stin
