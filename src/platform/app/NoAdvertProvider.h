#pragma once
// The provider "none": every request answers "not available" at once.
#include "platform/app/AdvertProvider.h"

namespace stin {

class NoAdvertProvider final : public AdvertProvider {
public:
    std::string_view name() const override { return "none"; }
    void load(const AdvertRequest&, AdvertReport report) override { report(AdvertResult::NotAvailable, "no adverts"); }
    void show(const AdvertRequest&, AdvertReport report) override { report(AdvertResult::NotAvailable, "no adverts"); }
};

}  // namespace stin
