#pragma once
// The main menu's controller. When the menu scene starts it sets the time scale back to 1 (a paused or
// finished level may have left it at 0), completes the progress store with the first-run defaults and
// stores "zacatek" = 0. Its buttons call its operations.
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class mainMenu final : public Component {
    STIN_COMPONENT(mainMenu)
    static void describe(TypeBuilder<mainMenu>& t);

    void start() override;
    // The campaign button: starts loading the campaign's first scene, leaving "level" as it is stored.
    void kampan();
    // Quits the game.
    void exitgame();

    // The owned-weapon arrays a first run writes.
    std::vector<int> bowsPole, swordsPole, macesPole, axesPole;

    mainMenu();
};

}  // namespace stin
