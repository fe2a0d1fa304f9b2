/*
 * Describes the carousel's layout fields to the type system and limits `Type` to the range from
 * circular to linear; it has no behaviour of its own.
 */
#include "progression/SelectorEditor.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace stin {

void SelectorEditor::describe(TypeBuilder<SelectorEditor>& t) {
    STIN_FIELDS(t, Type, Radius, LinearVector, Items, MenuCamera);
    t.range("Type", FieldRange::of(SelectorType::Circular, SelectorType::Linear));
}

STIN_REGISTER_COMPONENT(SelectorEditor)

}  // namespace stin
