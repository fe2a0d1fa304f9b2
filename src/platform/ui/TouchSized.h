#pragma once
// A HUD button that follows the size and opacity the player chose for the on-screen touch controls. It
// grows about its anchor by as much as they grow on this screen, so that a button placed clear of them
// at size 1 stays clear at any size. Its labels grow with it, and keep it from shrinking past the size
// where they are too small to read on the screen.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace stin {

class Graphic;
class Text;

class TouchSized final : public Component {
    STIN_COMPONENT(TouchSized)
public:
    static void describe(TypeBuilder<TouchSized>& t);
    void start() override;
    void update() override;
    // Text smaller than this many pixels is hard to read on a phone.
    static constexpr float kLegiblePixels = 13.0f;

private:
    Vector2 m_position, m_size;                        // as laid out at size 1
    std::vector<std::pair<Graphic*, float>> m_alphas;  // its pictures and texts, at opacity 1
    std::vector<std::pair<Text*, int>> m_fonts;        // at size 1
};

}  // namespace stin
