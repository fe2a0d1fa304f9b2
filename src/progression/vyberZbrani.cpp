/*
 * Leaves the scene along one of two paths: the four zbran operations go through choose to the
 * shop, while back goes to mainMenu.
 */
#include "progression/vyberZbrani.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

namespace stin {

void vyberZbrani::describe(TypeBuilder<vyberZbrani>& t) {
    STIN_FIELDS(t, loading);
    t.op("zbran1", &vyberZbrani::zbran1)
        .op("zbran2", &vyberZbrani::zbran2)
        .op("zbran3", &vyberZbrani::zbran3)
        .op("zbran4", &vyberZbrani::zbran4)
        .op("back", &vyberZbrani::back);
}

void vyberZbrani::choose(int vyber) {
    // Saved before the load is asked for, so the shop can read the new choice.
    Prefs::setInt("vyber", vyber);
    SceneManager::get().loadScene("shop");
}

void vyberZbrani::back() {
    if (GameObject* label = loading) label->setActive(true);
    SceneManager::get().loadScene("mainMenu");
}

STIN_REGISTER_COMPONENT(vyberZbrani)

}  // namespace stin
