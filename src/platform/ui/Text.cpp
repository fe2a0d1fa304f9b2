#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void Text::describe(TypeBuilder<Text>& t) {
    STIN_FIELDS(t, text, fontSize, bold, alignment);
}
STIN_REGISTER_COMPONENT(Text)

}  // namespace stin
