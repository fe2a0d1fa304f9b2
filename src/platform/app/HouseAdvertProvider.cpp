/*
 * load only checks that the card template can be read; show builds a fresh copy, hands the report
 * over to its HouseAdvert and remembers it, so that a second show is refused meanwhile. A show
 * that fails reports at once, and one that succeeds leaves the report to the card.
 */
#include "platform/app/HouseAdvertProvider.h"

#include "platform/core/World.h"
#include "platform/scene/Resources.h"

namespace stin {

HouseAdvertProvider::~HouseAdvertProvider() {
    // Also lets go of the game time the card holds; the card object is not destroyed here.
    if (HouseAdvert* card = m_showing) card->abandon();
}

void HouseAdvertProvider::load(const AdvertRequest&, AdvertReport report) {
    if (Resources::load(std::string("Prefabs/") + kPrefab))
        report(AdvertResult::Loaded, "");
    else
        report(AdvertResult::Failed, std::string("the card template ") + kPrefab + " cannot be read");
}

void HouseAdvertProvider::show(const AdvertRequest& request, AdvertReport report) {
    if (m_showing) {
        report(AdvertResult::Failed, "another advert is showing");
        return;
    }
    const Prefab* prefab = Resources::load(std::string("Prefabs/") + kPrefab);
    GameObject* card = prefab ? instantiate(*prefab) : nullptr;
    HouseAdvert* advert = card ? card->getComponent<HouseAdvert>() : nullptr;
    // Null when the template cannot be read, when no copy is made, or when the copy has no
    // HouseAdvert; only the last leaves an object to remove.
    if (!advert) {
        if (card) World::current().destroy(card);
        report(AdvertResult::Failed, std::string("the card template ") + kPrefab + " cannot be built");
        return;
    }
    card->dontDestroyOnLoad();
    const bool rewarded = request.format == AdvertFormat::Rewarded;
    advert->begin(rewarded, m_nextCard++, m_closeAfter, rewarded ? m_rewardedSeconds : 0.0f, std::move(report));
    m_showing = advert;
}

}  // namespace stin
