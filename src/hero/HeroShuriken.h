#pragma once
// Throwing stars. The star button "weaponShuriken" or the key T starts the hero's throw (the action
// ThrowShuriken with its clip "throw_shuriken") when the hero stands on its feet with no other action,
// whatever weapon it holds; `vypust` seconds into any throw, however it began, a star leaves the hand
// `ruka` along the main camera's line of sight and flies as the star mode of `move`. Stars are not
// counted: the hero has as many as it throws.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class HeroAnim;
class HeroMotor;

class HeroShuriken final : public Component {
    STIN_COMPONENT(HeroShuriken)
    static void describe(TypeBuilder<HeroShuriken>& t);

    void start() override;
    void update() override;
    // Makes the star; run as a delayed call once a throw has begun.
    void hoditHvezdu();

    std::string hvezda = "Shuriken";  // the star's template
    Ref<Transform> ruka;              // where the star leaves the hand
    float vypust = 0.25f;             // seconds from the start of the throw to the star's release

private:
    bool canThrow() const;
    Ref<HeroAnim> hAnim;
    Ref<HeroMotor> hMotor;
    bool throwing = false;
};

}  // namespace stin
