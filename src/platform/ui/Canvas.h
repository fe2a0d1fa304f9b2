#pragma once
// The root of an interface tree. It covers the screen and scales with it: canvas units are pixels of
// the reference resolution, and the scale follows the screen's width, height or a mix of both, or
// (Expand) the smaller of the two, so that the whole reference rectangle is always on the screen and
// the canvas only grows beyond it, wider on a wide screen and taller on a tall one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace stin {

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas final : public Component {
    STIN_COMPONENT(Canvas)
public:
    static void describe(TypeBuilder<Canvas>& t);

    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follow the width, 1 the height
    int sortingOrder = 0;             // higher draws on top and is hit first
    // A menu worked with the keyboard and the pad's focus too (CanvasSystem::focusStep); a level's HUD
    // leaves Tab to the mouse and Escape to the pause.
    bool keyboardNavigation = false;

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFor(float screenWidth, float screenHeight) const;

    // Enabled canvases on active objects that are not inside another canvas, bottom first.
    static std::vector<Canvas*> roots();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace stin
