#pragma once
// The advert manager on the object tagged "Reklamy", beside the interstitial and rewarded wrappers. The
// first copy survives scene loads and later copies (each scene that carries the object brings one)
// remove themselves, so the interstitial's cooldown lives as long as the game. Its hooks bracket every
// advert: `reklam` as one covers the screen lets go of the HUD's direction buttons, `ReklamaON` as it
// goes.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class Reklamy final : public Component {
    STIN_COMPONENT(Reklamy)
public:
    static void describe(TypeBuilder<Reklamy>& t);

    void awake() override;

    void reklam();
    void ReklamaON();

    // The advert switch: "Reklamy" exactly 1.0 turns adverts off.
    static bool switchedOff();
    // The manager that survives, or null.
    static Reklamy* instance();

    bool showing = false;  // an advert covers the screen
    std::string scena;     // the active scene when the manager was made, with adverts on

private:
    static inline Ref<Reklamy> s_instance;
};

// Lets go of the HUD's direction buttons by the engine's call by name on the object tagged "gui".
void releaseHudButtons();

}  // namespace stin
