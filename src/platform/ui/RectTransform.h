#pragma once
// Where an interface object sits inside its parent's rectangle, in canvas units (the canvas's reference
// resolution; y up, as anchors are written): anchors as fractions of the parent, the pivot as a fraction
// of itself, the pivot's offset from the anchors and the size beyond the anchors' span.
#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace stin {

class RectTransform final : public Component {
    STIN_COMPONENT(RectTransform)
public:
    static void describe(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle in a parent rectangle (both y up, in pixels) where a canvas unit is `unit` pixels,
    // before the object's own scale.
    Rect layoutIn(const Rect& parent, const Vector2& unit) const;

    // In screen pixels from the top-left corner, as laid out at the last canvas pass; empty before.
    const Rect& screenRect() const { return m_screenRect; }
    void setScreenRect(const Rect& r) { m_screenRect = r; }

private:
    Rect m_screenRect;
};

}  // namespace stin
