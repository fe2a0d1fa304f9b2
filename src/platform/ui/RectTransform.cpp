/*
 * Registers the layout fields and turns them into a pixel rectangle inside a given parent, leaving
 * the stored screen rectangle alone.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    STIN_FIELDS(t, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}
STIN_REGISTER_COMPONENT(RectTransform)

Rect RectTransform::layoutIn(const Rect& p, const Vector2& unit) const {
    const Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // With equal anchors the span is zero and sizeDelta alone gives the size: 100 at a unit of 2
    // is 200 pixels.
    const Vector2 size{hi.x - lo.x + sizeDelta.x * unit.x, hi.y - lo.y + sizeDelta.y * unit.y};
    // The pivot sits at the anchors' point of the same fraction, moved by anchoredPosition.
    const Vector2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x * unit.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y * unit.y};
    // Steps back from the pivot point to the corner: pivot 0.5 and width 200 put x 100 to its
    // left.
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace stin
