#pragma once
// A widget the pointer can use: a button, slider or toggle. The canvas sends it the press, the drags
// and the release of the pointer that pressed it; it tints the Image on its object by its state.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace stin {

class Selectable : public Component {
    STIN_COMPONENT(Selectable)
public:
    static void describe(TypeBuilder<Selectable>& t);
    ~Selectable() override = 0;

    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return m_pressCount > 0; }
    Color tint() const { return !interactable ? disabledColor : isPressed() ? pressedColor : normalColor; }

    // From the canvas, in screen pixels from the top-left corner; `rect` is the widget's rectangle.
    void pointerDown(const Vector2& at, const Rect& rect);
    void pointerDrag(const Vector2& at, const Rect& rect);
    void pointerUp(const Vector2& at, const Rect& rect);
    // Fingers that left without a release (the widget was hidden, the scene changed).
    void pointerCancelled() { if (m_pressCount > 0) --m_pressCount; }

    void onDisable() override { m_pressCount = 0; }

protected:
    virtual void onPress(const Vector2&, const Rect&) {}
    virtual void onDrag(const Vector2&, const Rect&) {}
    virtual void onRelease(const Vector2&, const Rect&, bool inside) { (void)inside; }

private:
    int m_pressCount = 0;  // pointers holding it down
};

}  // namespace stin
