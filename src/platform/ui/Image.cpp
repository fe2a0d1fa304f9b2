#include "platform/ui/Image.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Image::describe(TypeBuilder<Image>& t) {
    t.inherit<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("fillAmount", &Image::fillAmount);
    t.field("preserveAspect", &Image::preserveAspect);
}
STIN_REGISTER_COMPONENT(Image)

}  // namespace stin
