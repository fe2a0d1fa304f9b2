#include "progression/mainMenu.h"

#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "progression/FirstRunDefaults.h"
#include "progression/LevelScenes.h"

namespace stin {

void mainMenu::describe(TypeBuilder<mainMenu>& t) {
    STIN_FIELDS(t, bowsPole, swordsPole, macesPole, axesPole);
    t.op("kampan", &mainMenu::kampan).op("exitgame", &mainMenu::exitgame);
}

mainMenu::mainMenu() {
    const OwnedWeapons defaults;
    bowsPole = defaults.bowsPole;
    swordsPole = defaults.swordsPole;
    macesPole = defaults.macesPole;
    axesPole = defaults.axesPole;
}

void mainMenu::start() {
    Time::timeScale = 1.0f;
    writeFirstRunDefaults(OwnedWeapons{bowsPole, swordsPole, macesPole, axesPole});
}

void mainMenu::kampan() { SceneManager::get().loadSceneAsync(levelScene(1)); }

void mainMenu::exitgame() { Application::quit(); }

STIN_REGISTER_COMPONENT(mainMenu)

}  // namespace stin
