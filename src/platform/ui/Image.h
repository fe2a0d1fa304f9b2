#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace stin {

// What an image without a picture draws in its rectangle: the rectangle filled, or an aiming mark of
// four strokes round an open centre and a dot, which leaves the target itself in sight.
enum class ImageShape { Fill, Crosshair };

// A filled rectangle (or another shape), or a picture from content/textures/NAME.png tinted by the colour.
class Image final : public Graphic {
    STIN_COMPONENT(Image)
public:
    static void describe(TypeBuilder<Image>& t);
    std::string sprite;
    ImageShape shape = ImageShape::Fill;
    float fillAmount = 1.0f;  // share of the width drawn, from the left
    bool preserveAspect = false;
};

}  // namespace stin
