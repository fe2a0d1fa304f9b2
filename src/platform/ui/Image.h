#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace stin {

// A filled rectangle, or a picture from content/textures/NAME.png tinted by the colour.
class Image final : public Graphic {
    STIN_COMPONENT(Image)
public:
    static void describe(TypeBuilder<Image>& t);
    std::string sprite;
    float fillAmount = 1.0f;  // share of the width drawn, from the left
    bool preserveAspect = false;
};

}  // namespace stin
