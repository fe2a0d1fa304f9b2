/*
 * Registers the trigger as a component; it has no fields to describe.
 */
#include "enemies/GroupTrigger.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

STIN_REGISTER_COMPONENT(GroupTrigger)

}  // namespace stin
