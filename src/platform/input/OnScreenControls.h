#pragma once
// The touch-control layer as controls on the screen: where each one sits and which pointer (a finger, or
// the mouse while it is free) holds which. Plain CPU code; CanvasPainter draws it.
//
// Pointers: one that lands on a shown button presses it; lifting it or sliding off releases it. One that
// lands on the shown pad drives it until it lifts or slides off. With the pad's swipe-in on, a pointer
// that started elsewhere and slides onto the pad starts driving it; if it started on a button it keeps
// that button held (hold "Attack", slide onto the pad to aim, lift to loose).
//
// The pad's axes are a rate: the speed of what drives it during the frame, in reference pixels (the
// controls' unit) per second × kLookPerPixelPerSecond, x to the right and y downward, since the camera's
// pitch grows downward and so pushing up looks up. Code turns by axis × frame time, so the same gesture
// turns as far at any frame rate; the scale keeps the feel the pad had at 60 fps when it read 0.025 per
// pixel of one frame's motion. The captured mouse (one count, one pixel) and the right stick (a finger
// moving at kStickSpeed at full tilt) drive it the same way.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"
#include "platform/math/Rect.h"

namespace stin {

class TouchControls;

class OnScreenControls final : public System {
public:
    static constexpr float kReferenceHeight = 720.0f;
    // The width the two thumb clusters need side by side, with a gap: a narrower screen (a portrait one)
    // scales the controls down by its width rather than letting them overlap.
    static constexpr float kReferenceWidth = 760.0f;
    static constexpr float kLookPerPixelPerSecond = 0.025f / 60.0f;
    static constexpr float kStickSpeed = 600.0f;  // reference pixels per second

    // Must be added to the world before `touch`, so that step 1 reports the pad before it is sampled.
    explicit OnScreenControls(TouchControls& touch);

    struct Placement {
        std::string name;
        bool isPad = false;
        Rect rect;  // screen pixels from the top-left corner
    };
    // Anchored to the screen's corners and edges, sized by its height or, on a narrow screen, its width.
    // Step 1 lays out for Screen's size.
    void layout(float width, float height);
    const std::vector<Placement>& placements() const { return m_placements; }
    float unit() const { return m_unit; }  // pixels per reference pixel

    // Pointer events in screen pixels from the top-left. True when the pointer landed on a shown control.
    bool pointerDown(int pointer, const Vector2& at);
    void pointerMove(int pointer, const Vector2& at);
    // Lifted, or taken away (the mouse captured): everything the pointer holds is let go.
    void pointerUp(int pointer);
    // Focus lost: every pointer and holder lets go.
    void releaseAll();

    // A button held by something other than a pointer (a gamepad); holders are counted with the pointers.
    void hold(int holder, std::string_view button, bool down);
    // Pad motion from other devices since the last frame, in reference pixels.
    void addLookMotion(float dx, float dy);
    // The right stick, -1..1 each way, held until the next call.
    void setLookStick(float x, float y);

    // Whether a pointer or holder holds this control now, and where the pointers driving the pad are.
    bool held(std::string_view control) const;
    std::vector<Vector2> padPointers() const;
    // Drawn faded while the mouse is captured by the game.
    bool faded = false;
    // The player's size (times the layout's, kMinScale to kMaxScale) and opacity of the controls. A
    // larger size grows them only as far as the screen has room beside and above them; past 1.2 the
    // attack button would reach the HUD's climb and jump buttons on a 16:9 screen.
    static constexpr float kMinScale = 0.5f, kMaxScale = 1.2f;
    void setAppearance(float size, float opacity);
    float opacity() const { return m_opacity; }
    // How much larger than at size 1 the player's size makes the controls on this screen.
    float sizeFactor() const { return m_unit / m_baseUnit; }

    void sampleInput() override;

private:
    struct Pointer {
        Vector2 at;
        int button = -1;  // index into m_placements
        bool onPad = false;
    };
    int buttonAt(const Vector2& at) const;
    bool onPad(const Vector2& at) const;
    bool shown(int index) const;
    void press(int index, int holder, bool down);

    TouchControls& m_touch;
    std::vector<Placement> m_placements;
    int m_pad = -1;
    Vector2 m_size{-1.0f, -1.0f};
    float m_unit = 1.0f, m_baseUnit = 1.0f;  // the latter at size 1
    float m_scale = 1.0f, m_opacity = 1.0f;
    std::map<int, Pointer> m_pointers;
    std::map<int, std::set<int>> m_holders;  // by button index
    Vector2 m_look{}, m_stick{};
    bool m_lookDriven = false, m_lookReported = false;
};

}  // namespace stin
