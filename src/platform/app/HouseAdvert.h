#pragma once
// One house advert on the screen (the root of content/prefabs/HouseAdvert.json): one of its cards, a
// close button that shows after a short wait, and for a rewarded advert its seconds counting down. It
// holds the game's time while it shows and counts real time itself. Closing reports "completed" for a
// rewarded advert whose seconds have run out and "closed" otherwise; a card removed before it is closed
// reports "failed".
#include <vector>

#include "platform/app/AdvertProvider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Text;

class HouseAdvert final : public Component {
    STIN_COMPONENT(HouseAdvert)
public:
    static void describe(TypeBuilder<HouseAdvert>& t);

    // Shows card `card` (modulo the count) and the rest hidden; `seconds` 0 for an interstitial.
    void begin(bool rewarded, int card, float closeAfter, float seconds, AdvertReport report);
    void update() override;
    void onDestroy() override;
    void Close();
    // Its provider is gone: no report is given.
    void abandon();

    std::vector<Ref<GameObject>> cards;
    Ref<GameObject> closeButton;
    Ref<Text> countdown;
    float shownFor = 0.0f;  // real seconds
    int card = -1;

private:
    void finish(AdvertResult result, const std::string& message);
    void showCountdown();

    bool m_rewarded = false;
    float m_closeAfter = 0.0f;
    float m_seconds = 0.0f;
    AdvertReport m_report;
};

}  // namespace stin
