#pragma once
// The combat course: nine targets in three groups of three. Every 2 s it looks which groups are all
// destroyed; each cleared group opens its next stage once, and the third starts the campaign 4 s later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class tutorialShoot final : public Component {
    STIN_COMPONENT(tutorialShoot)
    static void describe(TypeBuilder<tutorialShoot>& t);

    void start() override;
    void Hlidacka();
    void LoadKampan();

    std::vector<Ref<GameObject>> hlida;  // the targets, three groups of three
    std::vector<Ref<GameObject>> Akce, Akce2, Akce3;
    bool konec1 = false, konec2 = false, konec3 = false;

private:
    bool destroyed(int first) const;
};

}  // namespace stin
