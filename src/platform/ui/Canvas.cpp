/*
 * Keeps a list of the enabled canvases, from which the outermost ones are picked and put in
 * drawing order, and works out how many screen pixels a canvas unit takes. The list is filled and
 * emptied only by onEnable and onDisable, and holds plain pointers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    STIN_FIELDS(t, referenceResolution, screenMatchMode, matchWidthOrHeight, sortingOrder, keyboardNavigation);
    t.range("screenMatchMode", FieldRange::of(ScreenMatchMode::MatchWidthOrHeight, ScreenMatchMode::Expand));
    t.range("matchWidthOrHeight", FieldRange::between(0, 1));
}
STIN_REGISTER_COMPONENT(Canvas)

void Canvas::onEnable() { registry().push_back(this); }
void Canvas::onDisable() { std::erase(registry(), this); }

float Canvas::scaleFor(float w, float h) const {
    // The floor of 1 keeps a zero or negative reference size from dividing by zero.
    const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / rw, h / rh);
    // A geometric mix: halfway between twice as wide and half as high is 1, not 1.25.
    const float m = Mathf::clamp01(matchWidthOrHeight);
    // On a 2560x720 screen with a 1280x720 reference the ratios are 2 and 1; a mix of 0.5 gives
    // the square root of 2, about 1.41, where Expand gives 1.
    return std::exp(std::log(w / rw) * (1.0f - m) + std::log(h / rh) * m);
}

std::vector<Canvas*> Canvas::roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry()) {
        bool nested = false;
        for (const Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            nested = t->gameObject().getComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // Stable, so canvases of equal sortingOrder stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace stin
