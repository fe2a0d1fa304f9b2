/*
 * Registers the fields graphics share and defines the pure virtual destructor that derived classes
 * still call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

Graphic::~Graphic() = default;

void Graphic::describe(TypeBuilder<Graphic>& t) {
    STIN_FIELDS(t, color, raycastTarget);
}
STIN_REGISTER_COMPONENT(Graphic)

}  // namespace stin
