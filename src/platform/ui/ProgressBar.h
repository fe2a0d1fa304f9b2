#pragma once
#include "platform/ui/Graphic.h"

namespace stin {

// A bar filled from the left by value (0..1) in its colour over a background colour.
class ProgressBar final : public Graphic {
    STIN_COMPONENT(ProgressBar)
public:
    static void describe(TypeBuilder<ProgressBar>& t);
    ProgressBar() { raycastTarget = false; }
    float value = 0.0f;
    Color backgroundColor{0.1f, 0.1f, 0.1f, 0.6f};
};

}  // namespace stin
