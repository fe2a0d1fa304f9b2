/*
 * Registers the label's fields and declares ranges for two: a font size above 0 and an alignment
 * between the enum's first and last entries.
 */
#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Text::describe(TypeBuilder<Text>& t) {
    STIN_FIELDS(t, text, fontSize, bold, alignment);
    t.range("fontSize", FieldRange::above(0));
    t.range("alignment", FieldRange::of(TextAnchor::UpperLeft, TextAnchor::LowerRight));
}
STIN_REGISTER_COMPONENT(Text)

}  // namespace stin
