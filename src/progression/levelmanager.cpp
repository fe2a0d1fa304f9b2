/*
 * Counts level starts in the preferences and schedules zacatek2 by name, which ends the intro and,
 * in the tutorial scene, brings up the hints.
 */
#include "progression/levelmanager.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace stin {

namespace {

constexpr const char* kTutorialScene = "0_Tutorial";

bool inTutorial() { return World::current().activeSceneName == kTutorialScene; }

}  // namespace

void levelmanager::describe(TypeBuilder<levelmanager>& t) {
    STIN_FIELDS(t, zacatek, Tutorial, zaacatek);
    t.op("zacatek2", &levelmanager::zacatek2);
}

void levelmanager::start() {
    const int starts = Prefs::getInt("zacatek");
    // Tested before the increment, so stored counts 0 and 1 show the panel and 2 does not.
    if (starts <= 1 && zacatek) zacatek->setActive(true);
    Prefs::setInt("zacatek", starts + 1);
    invoke("zacatek2", inTutorial() ? 10.0f : 4.0f);
}

void levelmanager::zacatek2() {
    // The flag guards only the panel; a repeated call still reaches the hints below.
    if (!zaacatek) {
        zaacatek = true;
        if (zacatek) zacatek->setActive(false);
    }
    if (!inTutorial()) return;
    for (std::size_t i = 0; i < Tutorial.size() && i < 2; ++i)
        if (Tutorial[i]) Tutorial[i]->setActive(true);
}

STIN_REGISTER_COMPONENT(levelmanager)

}  // namespace stin
