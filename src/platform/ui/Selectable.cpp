#include "platform/ui/Selectable.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

Selectable::~Selectable() = default;

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable);
    t.field("normalColor", &Selectable::normalColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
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
    if (m_pressCount == 0) return;
    --m_pressCount;
    if (interactable) onRelease(at, rect, rect.contains(at));
}

}  // namespace stin
