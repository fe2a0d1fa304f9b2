/*
 * Dims an image's alpha in a steady rhythm while its animator asks for it, working each frame from
 * the colour saved at start.
 */
#include "level/BlinkingHighlight.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace stin {

namespace {
constexpr double kFlashesPerSecond = 2.0;
}  // namespace

void BlinkingHighlight::describe(TypeBuilder<BlinkingHighlight>& t) { STIN_FIELDS(t, blinking); }

void BlinkingHighlight::start() {
    if (const Image* image = getComponent<Image>()) m_rest = image->color;
}

void BlinkingHighlight::update() {
    const Animator* animator = getComponent<Animator>();
    blinking = animator && animator->enabled() && animator->getBool("Blikat");
    Image* image = getComponent<Image>();
    if (!image) return;
    // Starting from the saved colour keeps the 0.15 factor from compounding. At 10.1 s the phase
    // is 0.2, so dimmed; at 10.3 s it is 0.6, so full.
    Color c = m_rest;
    // Unscaled: a hint on the paused game blinks as well.
    if (blinking && std::fmod(Time::unscaledTime * kFlashesPerSecond, 1.0) < 0.5) c.a *= 0.15f;
    image->color = c;
}

STIN_REGISTER_COMPONENT(BlinkingHighlight)

}  // namespace stin
