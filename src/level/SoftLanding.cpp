/*
 * Has whenHeroEnters call heroEntered, which only sets the hero's dontDie and never clears it.
 */
#include "level/SoftLanding.h"

#include "hero/HeroAnim.h"
#include "level/WhenHeroEnters.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void SoftLanding::start() { whenHeroEnters(*this, &SoftLanding::heroEntered); }

void SoftLanding::heroEntered(HeroAnim& hero) { hero.dontDie = true; }

STIN_REGISTER_COMPONENT(SoftLanding)

}  // namespace stin
