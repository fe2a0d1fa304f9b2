#pragma once
// The options' advert toggle, on the toggle's object: it shows whether adverts are on and its changes
// write the advert switch "Reklamy" (1.0 off, 0.0 on).
#include "platform/core/Component.h"

namespace stin {

class AdvertSwitch final : public Component {
    STIN_COMPONENT(AdvertSwitch)
public:
    static void describe(TypeBuilder<AdvertSwitch>& t);

    void onEnable() override;
    // The toggle's change: on: adverts on.
    void SetAdverts(bool on);
};

}  // namespace stin
