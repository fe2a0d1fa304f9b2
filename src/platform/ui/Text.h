#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace stin {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label in the default font (DejaVu Sans), wrapped to the rectangle's width. It lets the pointer
// through unless raycastTarget is set.
class Text final : public Graphic {
    STIN_COMPONENT(Text)
public:
    static void describe(TypeBuilder<Text>& t);
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 24;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace stin
