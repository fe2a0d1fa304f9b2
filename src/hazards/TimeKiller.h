#pragma once
// Timed removal that starts over with every enable: the object goes lifeTime seconds after it is
// switched on.
#include "platform/core/Component.h"

namespace stin {

class TimeKiller final : public Component {
    STIN_COMPONENT(TimeKiller)
public:
    static void describe(TypeBuilder<TimeKiller>& t);

    void onEnable() override;

    float lifeTime = 1.0f;
};

}  // namespace stin
