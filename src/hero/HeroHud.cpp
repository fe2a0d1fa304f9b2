#include "hero/HeroHud.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace stin {

// Looked up in the scene being played, so a hero of a newly loaded scene finds that scene's HUD.
HeroHud* HeroHud::find() {
    GameObject* gui = World::current().findWithTag("gui");
    return gui ? gui->getComponent<HeroHud>() : nullptr;
}

float HeroHud::axis(const HeroHud* hud, std::string_view name) {
    return hud ? hud->InputGetAxis(name) : Input::get().getAxis(name);
}

}  // namespace stin
