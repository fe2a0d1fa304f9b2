#pragma once
// The interface canvas's layout and pointer handling, with and without a window. At step 1 every
// canvas is laid out for the current screen (the nominal 1280×720 when headless) and the pointer
// events since the last frame are delivered: a press goes to the topmost graphic under it that catches
// the pointer, and to the widget on that graphic's object or above it. A layout stands until something
// it is made from changes: the screen's size, the tree of objects (World::treeRevision: objects made,
// removed, moved, shown or hidden, components added or switched), a canvas's settings, or a rectangle
// or scale of a laid-out object. Texts and colours are read when drawn and need no new layout.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/math/Rect.h"

namespace stin {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class Selectable;
enum class PadBinding;

class CanvasSystem final : public System {
public:
    static CanvasSystem& get();

    // One element in draw order: its rectangle in screen pixels from the top-left corner and the pixels
    // per canvas unit there (for font sizes).
    struct Node {
        GameObject* object;
        Rect rect;
        float unit;
        bool operator==(const Node&) const = default;
    };

    // Pointer 0 is the mouse; fingers use their own ids. Positions in screen pixels from the top-left.
    void pointerDown(int pointer, const Vector2& at);
    void pointerMove(int pointer, const Vector2& at);
    void pointerUp(int pointer, const Vector2& at);
    // A gamepad button held or let go: every shown, enabled button bound to it is pressed or released
    // as if by a finger on its centre, so not one that something drawn over it covers there.
    void padButton(PadBinding binding, bool down);
    // Whether a graphic that catches the pointer lies under this point. Asked between frames (a press
    // in the window), so it lays out again first if the tree changed since: an object removed at the
    // end of the last frame is not there to be hit.
    bool isOverCanvas(const Vector2& at);
    // Whether this pointer's press went to the canvas (so the touch controls leave it alone).
    bool ownsPointer(int pointer) const;

    // A click by object path, as scenarios send them: a button is tapped, a toggle flipped, a slider set
    // to "value". False with the reason when there is no usable widget there.
    bool click(std::string_view path, const float* value, std::string& error);

    // Lays the canvases out again when something the last layout was made from changed.
    void layout();
    const std::vector<Node>& nodes() const { return m_nodes; }
    const Rect* rectOf(const GameObject& o) const;

    void sampleInput() override;
    void sceneLoaded() override;

private:
    struct Event {
        enum Kind { Down, Move, Up, PadDown, PadUp } kind;
        int pointer;  // the binding, for pad events
        Vector2 at;
    };
    struct Press {
        Ref<Selectable> widget;
        bool onCanvas;
    };
    void layoutChildren(const Transform& parent, const Rect& yUp, Vector2 unit, float screenHeight);
    bool layoutStands() const;
    void deliver(const Event& e);
    Graphic* topmostAt(const Vector2& at) const;
    Selectable* widgetAt(const Vector2& at) const;

    std::vector<Node> m_nodes;
    std::unordered_map<const GameObject*, std::size_t> m_index;
    // What the last layout was made from, besides the tree: every laid-out canvas's settings and every
    // laid-out rectangle's fields and scale. Any change to the tree lays out again before these
    // pointers are read, so none of them can dangle.
    struct Input {
        const Canvas* canvas;
        const RectTransform* rect;
        std::array<float, 13> values;
    };
    static Input inputOf(const Canvas& c);
    static Input inputOf(const RectTransform& rt);
    std::vector<Input> m_inputs;
    std::uint64_t m_treeRevision = 0;
    int m_screenWidth = -1, m_screenHeight = -1;
    std::vector<Event> m_events;
    std::map<int, Press> m_presses;
    std::map<int, std::vector<Ref<Button>>> m_padPresses;  // by binding: the buttons a pad button holds
};

}  // namespace stin
