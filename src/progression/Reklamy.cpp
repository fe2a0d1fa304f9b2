/*
 * Keeps a single advert manager alive across scene loads and hands it out through a shared
 * reference. `awake` either claims that reference or removes the newcomer, and the two hooks are
 * then called around an advert by name or directly.
 */
#include "progression/Reklamy.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace stin {

void Reklamy::describe(TypeBuilder<Reklamy>& t) {
    STIN_FIELDS(t, showing, scena);
    t.op("reklam", &Reklamy::reklam).op("ReklamaON", &Reklamy::ReklamaON);
}

bool Reklamy::switchedOff() { return Prefs::getFloat("Reklamy") == 1.0f; }

Reklamy* Reklamy::instance() { return s_instance; }

void Reklamy::awake() {
    if (Reklamy* first = s_instance; first && first != this) {
        // Hidden at once, so that its wrappers never start and the tag finds the first copy only.
        gameObject().setActive(false);
        World::current().destroy(&gameObject());
        return;
    }
    s_instance = this;
    gameObject().dontDestroyOnLoad();
    if (!switchedOff()) scena = World::current().activeSceneName;
}

void Reklamy::reklam() {
    // Leaving here also skips the "Stop" message, so the HUD's buttons stay held when adverts are
    // off or one is already marked as showing.
    if (showing || switchedOff()) return;
    releaseHudButtons();
    Log::info("reklam");
}

void Reklamy::ReklamaON() {
    showing = false;
    Log::info("ReklamaON");
}

void releaseHudButtons() {
    if (GameObject* gui = World::current().findWithTag("gui")) gui->sendMessage("Stop");
}

STIN_REGISTER_COMPONENT(Reklamy)

}  // namespace stin
