/*
 * Describes and registers the component with its `amount` field; no drawing happens here.
 */
#include "platform/render/DesaturationEffect.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void DesaturationEffect::describe(TypeBuilder<DesaturationEffect>& t) { STIN_FIELDS(t, amount); }
STIN_REGISTER_COMPONENT(DesaturationEffect)

}  // namespace stin
