/*
 * Counts the pointers holding a widget and passes their events to the subclass hooks; drags and
 * releases count only after an accepted press.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

Selectable::~Selectable() = default;

void Selectable::describe(TypeBuilder<Selectable>& t) {
    STIN_FIELDS(t, interactable, normalColor, pressedColor, disabledColor);
}
STIN_REGISTER_COMPONENT(Selectable)

void Selectable::pointerDown(const Vector2& at, const Rect& rect) {
    if (!interactable) return;
    ++m_pressCount;
    onPress(at, rect);
}

void Selectable::pointerDrag(const Vector2& at, const Rect& rect) {
    if (interactable && m_pressCount > 0) onDrag(at, rect);
}

void Selectable::pointerUp(const Vector2& at, const Rect& rect) {
    // Zero when the press was refused or onDisable cleared the count; going on would make it
    // negative.
    if (m_pressCount == 0) return;
    // Lowered even if interactable went off during the hold, or the widget would stay pressed.
    --m_pressCount;
    if (interactable) onRelease(at, rect, rect.contains(at));
}

}  // namespace stin
