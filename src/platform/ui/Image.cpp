#include "platform/ui/Image.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Image::describe(TypeBuilder<Image>& t) {
    STIN_FIELDS(t, sprite, fillAmount, preserveAspect);
    t.range("fillAmount", FieldRange::between(0, 1));
}
STIN_REGISTER_COMPONENT(Image)

}  // namespace stin
