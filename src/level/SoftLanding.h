#pragma once
// A soft-landing volume (straw, water below a jump): a hero inside it survives any fall, and one that
// leaves it keeps that for 3 s more (HeroAnim::dontDie, which the hero clears itself).
#include "platform/core/Component.h"

namespace stin {

class HeroAnim;

class SoftLanding final : public Component {
    STIN_COMPONENT(SoftLanding)

    void start() override;

private:
    void heroEntered(HeroAnim& hero);
};

}  // namespace stin
