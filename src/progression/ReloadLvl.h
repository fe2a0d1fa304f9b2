#pragma once
// The reload keys: "0" loads the first scene of the build list, "9" the second.
#include "platform/core/Component.h"

namespace stin {

class ReloadLvl final : public Component {
    STIN_COMPONENT(ReloadLvl)
    void update() override;
};

}  // namespace stin
