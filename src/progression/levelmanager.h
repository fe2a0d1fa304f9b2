#pragma once
// A level scene's intro: its panel shows on the first two level starts after each visit to the main
// menu (the menu stores "zacatek" = 0, each start adds 1) and closes itself after 4 s, 10 s in the
// movement tutorial, which then shows its first two hints.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class levelmanager final : public Component {
    STIN_COMPONENT(levelmanager)
    static void describe(TypeBuilder<levelmanager>& t);

    void start() override;
    // Closes the intro, once.
    void zacatek2();

    Ref<GameObject> zacatek;             // the intro panel
    std::vector<Ref<GameObject>> Tutorial;  // in "0_Tutorial", the hints shown after the intro
    bool zaacatek = false;                // the intro has been closed
};

}  // namespace stin
