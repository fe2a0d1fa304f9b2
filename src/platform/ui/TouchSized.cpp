/*
 * Scales a button from a snapshot: start records its position, size, alphas and font sizes, and
 * update derives the current ones from them. Working from the originals keeps the factor from
 * compounding over frames, and it overwrites changes made elsewhere to those fields.
 */
#include "platform/ui/TouchSized.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stin {

void TouchSized::describe(TypeBuilder<TouchSized>&) {}
STIN_REGISTER_COMPONENT(TouchSized)

void TouchSized::start() {
    if (const auto* r = gameObject().getComponent<RectTransform>()) {
        m_position = r->anchoredPosition;
        m_size = r->sizeDelta;
    }
    // A Text is a Graphic too, so it enters both lists: its alpha here, its font size below.
    for (Graphic* g : gameObject().getComponentsInChildren<Graphic>(true)) m_alphas.emplace_back(g, g->color.a);
    for (Text* t : gameObject().getComponentsInChildren<Text>(true)) m_fonts.emplace_back(t, t->fontSize);
}

void TouchSized::update() {
    const OnScreenControls* controls = World::current().system<OnScreenControls>();
    auto* r = gameObject().getComponent<RectTransform>();
    if (!controls || !r) return;
    // Shrunk no further than its labels can still be read at.
    float k = controls->sizeFactor();
    if (const Canvas* canvas = gameObject().getComponentInParent<Canvas>(); canvas && !m_fonts.empty()) {
        int smallest = m_fonts.front().second;
        for (const auto& [text, size] : m_fonts) smallest = std::min(smallest, size);
        const float unit = canvas->scaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // The smallest label sets a floor: size 20 at unit 1 gives 13 / 20 = 0.65. At unit 0.5 it
        // would be 1.3, and the cap at 1 keeps the floor from enlarging the button.
        k = std::max(k, std::min(1.0f, kLegiblePixels / (static_cast<float>(smallest) * unit)));
    }
    r->anchoredPosition = m_position * k;
    r->sizeDelta = m_size * k;
    for (auto& [graphic, alpha] : m_alphas) graphic->color.a = alpha * controls->opacity();
    // Rounded up so that the label does not fall below the floor; the 0.01 keeps a float error
    // such as 24.000002 from becoming 25.
    for (auto& [text, size] : m_fonts) text->fontSize = static_cast<int>(std::ceil(static_cast<float>(size) * k - 0.01f));
}

}  // namespace stin
