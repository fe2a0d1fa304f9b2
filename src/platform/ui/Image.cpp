/*
 * Registers the image's fields and declares the ranges of its shape and fill share.
 */
#include "platform/ui/Image.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Image::describe(TypeBuilder<Image>& t) {
    STIN_FIELDS(t, sprite, shape, fillAmount, preserveAspect);
    // A shape added after Crosshair needs this upper end moved.
    t.range("shape", FieldRange::of(ImageShape::Fill, ImageShape::Crosshair));
    t.range("fillAmount", FieldRange::between(0, 1));
}
STIN_REGISTER_COMPONENT(Image)

}  // namespace stin
