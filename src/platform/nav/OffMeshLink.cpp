/*
 * Registers the link component and the three fields that describe it as data.
 */
#include "platform/nav/OffMeshLink.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void OffMeshLink::describe(TypeBuilder<OffMeshLink>& t) { STIN_FIELDS(t, startTransform, endTransform, biDirectional); }
STIN_REGISTER_COMPONENT(OffMeshLink)

}  // namespace stin
