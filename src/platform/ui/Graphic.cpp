#include "platform/ui/Graphic.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

Graphic::~Graphic() = default;

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}
STIN_REGISTER_COMPONENT(Graphic)

}  // namespace stin
