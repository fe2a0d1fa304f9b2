/*
 * Ties the countdown to onEnable rather than awake, so the delay is counted from the moment of
 * switching on.
 */
#include "hazards/TimeKiller.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void TimeKiller::describe(TypeBuilder<TimeKiller>& t) { STIN_FIELDS(t, lifeTime); }

void TimeKiller::onEnable() { World::current().destroy(&gameObject(), lifeTime); }

STIN_REGISTER_COMPONENT(TimeKiller)

}  // namespace stin
