#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Text::describe(TypeBuilder<Text>& t) {
    t.inherit<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("bold", &Text::bold);
    t.field("alignment", &Text::alignment);
}
STIN_REGISTER_COMPONENT(Text)

}  // namespace stin
