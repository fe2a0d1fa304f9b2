#pragma once
// A marker over a target in the world, drawn on top of the picture of the main camera: an icon with a
// distance or a timer while the target is on screen, an arrow at the screen's edge pointing to it while
// it is not.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace stin {

class Camera;

class ObjectiveMarker final : public Component {
    STIN_COMPONENT(ObjectiveMarker)
public:
    static void describe(TypeBuilder<ObjectiveMarker>& t);

    Ref<GameObject> target;  // none: the marker's own object
    Vector3 offset{0, 1.5f, 0};
    Color iconColor{1.0f, 0.8f, 0.1f, 1.0f};
    Color textColor = Color::white();
    float iconSize = 28.0f;    // pixels of a 720-pixel-high screen
    float edgeMargin = 48.0f;  // the same units
    bool showDistance = true;
    bool visible = true;

    void show() { visible = true; }
    void hide() { visible = false; }
    // Shows seconds as minutes and seconds ("2:05") instead of the distance.
    void setTimer(float seconds) {
        m_timer = seconds;
        m_hasTimer = true;
    }
    void setTextColor(const Color& c) { textColor = c; }
    bool hasTimer() const { return m_hasTimer; }
    float timer() const { return m_timer; }

    Vector3 worldPoint() const;
    // The marker's text: the timer if set, else the distance from the camera in whole metres.
    std::string label(const Camera& camera) const;

    struct Placement {
        float x, y;       // screen pixels from the top-left corner
        bool onScreen;
        float angle;      // off screen: the arrow's direction in radians, 0 pointing right, clockwise
    };
    // Where it goes on a screen of this many pixels.
    Placement place(const Camera& camera, float screenWidth, float screenHeight) const;

    // One shown marker as it is drawn this frame: where it goes, its sizes in pixels and its label's box
    // (empty without a label).
    struct Drawn {
        const ObjectiveMarker* marker;
        Placement at;
        float iconPixels, fontPixels;
        std::string label;
        Rect labelBox;
    };
    // A label's width and height in pixels at a font size.
    using Measure = std::function<Vector2(const std::string& text, float fontPixels)>;
    // Every shown marker, nearest first. A label goes above its pin on screen and behind its arrow off
    // screen; one that would lie over a nearer marker's label moves up above it, so that markers one
    // behind another keep their texts apart.
    static std::vector<Drawn> layoutAll(const Camera& camera, float screenWidth, float screenHeight, const Measure& measure);

    static std::string formatTimer(float seconds);
    static const std::vector<ObjectiveMarker*>& all();
    void onEnable() override;
    void onDisable() override;

private:
    float m_timer = 0.0f;
    bool m_hasTimer = false;
};

}  // namespace stin
