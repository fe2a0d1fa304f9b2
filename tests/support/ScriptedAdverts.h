#pragma once
// An advert provider whose answers a test gives: loads answer at once with loadResult, a show waits for
// finish() (or answers at once with showResult when that is set).
#include <optional>
#include <string>

#include "platform/app/AdvertProvider.h"

namespace stin::test {

class ScriptedAdverts final : public AdvertProvider {
public:
    std::string_view name() const override { return "scripted"; }
    void load(const AdvertRequest& request, AdvertReport report) override {
        ++loads;
        last = request;
        report(loadResult, loadResult == AdvertResult::Failed ? "no fill" : "");
    }
    void show(const AdvertRequest& request, AdvertReport report) override {
        ++shows;
        last = request;
        if (showResult)
            report(*showResult, "");
        else
            m_pending = std::move(report);
    }
    bool showing() const { return static_cast<bool>(m_pending); }
    void finish(AdvertResult result) {
        AdvertReport report = std::move(m_pending);
        m_pending = nullptr;
        report(result, result == AdvertResult::Failed ? "the network went away" : "");
    }

    AdvertResult loadResult = AdvertResult::Loaded;
    std::optional<AdvertResult> showResult;
    int loads = 0, shows = 0;
    AdvertRequest last;

private:
    AdvertReport m_pending;
};

}  // namespace stin::test
