#pragma once
// What the hero's components use of the level's HUD: the component of the object tagged "gui" that
// implements this (the level's guiskript). The hero reaches the HUD through nothing else, so hero code
// never sees the level. A scene without a HUD (a playground) leaves every reference to it empty; the hero
// then reads the engine's input alone and nothing shows.
#include <string_view>

#include "platform/core/Component.h"

namespace stin {

class HeroHud : public Component {
public:
    // The touch bridge: the engine's axis while it is active, the touch buttons' otherwise.
    virtual float InputGetAxis(std::string_view name) const = 0;
    // The climb button; every caller asks for "E".
    virtual bool key(std::string_view name) const = 0;
    // The Up and Down buttons as the hero's lean reads them.
    virtual bool forwardHeld() const = 0;
    virtual bool backwardHeld() const = 0;

    // The death screen, after a fatal fall.
    virtual void dead() = 0;
    // The hero's death panel is about to show, 2 s after it was killed in combat: the HUD's notices go.
    virtual void deathPanel() = 0;
    // The level is finished: nothing the hero meets counts any more.
    virtual bool levelFinished() const = 0;

    // The HUD of the current scene, or null.
    static HeroHud* find();
    // An input axis through the HUD, or the engine's own without one.
    static float axis(const HeroHud* hud, std::string_view name);
};

}  // namespace stin
