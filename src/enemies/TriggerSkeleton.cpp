/*
 * Registers the trigger as a component; its one method is inline.
 */
#include "enemies/TriggerSkeleton.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

STIN_REGISTER_COMPONENT(TriggerSkeleton)

}  // namespace stin
