/*
 * Lays the canvases out as one flat list of rectangles in draw order and turns queued pointer and
 * pad events into calls on widgets. layout() rebuilds the list, its index and the record of inputs
 * together, or leaves all three when nothing they came from changed. Hit tests walk the list from
 * its end, so sampleInput() lays out first and then delivers the events in the order they came. A
 * press is remembered until its release or a scene load, so that later events reach the widget
 * that took it.
 */
#include "platform/ui/CanvasSystem.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace stin {

CanvasSystem& CanvasSystem::get() {
    CanvasSystem* c = World::current().system<CanvasSystem>();
    assert(c && "The world has no CanvasSystem; the engine adds one at start-up");
    return *c;
}

CanvasSystem::Input CanvasSystem::inputOf(const Canvas& c) {
    // The sorting order keeps its exact bits, since a conversion to float would round large
    // integers and could hide a change. The unused values stay zero, so the whole array can be
    // compared.
    return {&c, nullptr, {c.referenceResolution.x, c.referenceResolution.y, c.matchWidthOrHeight, std::bit_cast<float>(c.sortingOrder)}};
}

CanvasSystem::Input CanvasSystem::inputOf(const RectTransform& rt) {
    const Vector3 s = rt.transform().localScale();
    // These fill all 13 values; another field that affects the layout must be added here too, or
    // changing it would leave the old layout standing.
    return {nullptr, &rt, {rt.anchorMin.x, rt.anchorMin.y, rt.anchorMax.x, rt.anchorMax.y, rt.pivot.x, rt.pivot.y,
                           rt.anchoredPosition.x, rt.anchoredPosition.y, rt.sizeDelta.x, rt.sizeDelta.y, s.x, s.y, s.z}};
}

// Checked every frame, so it reads only what it kept: no walk of the tree.
bool CanvasSystem::layoutStands() const {
    if (World::treeRevision() != m_treeRevision || Screen::width() != m_screenWidth || Screen::height() != m_screenHeight)
        return false;
    for (const Input& in : m_inputs) {
        const Input now = in.canvas ? inputOf(*in.canvas) : inputOf(*in.rect);
        // Bit for bit: a value that did not change is the same bits (a NaN included).
        if (std::memcmp(now.values.data(), in.values.data(), sizeof in.values) != 0) return false;
    }
    return true;
}

void CanvasSystem::layout() {
    if (layoutStands()) return;
    m_treeRevision = World::treeRevision();
    m_screenWidth = Screen::width();
    m_screenHeight = Screen::height();
    m_nodes.clear();
    m_index.clear();
    m_inputs.clear();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (Canvas* c : Canvas::roots()) {
        const float unit = c->scaleFor(w, h);
        // The full screen is the same rectangle with y up or down, so it serves both as the
        // canvas's node and as its children's parent.
        const Rect screen{0, 0, w, h};
        m_index[&c->gameObject()] = m_nodes.size();
        m_nodes.push_back({&c->gameObject(), screen, unit});
        m_inputs.push_back(inputOf(*c));
        layoutChildren(c->transform(), screen, {unit, unit}, h);
    }
}

// Rectangles are worked out with y up, as anchors are written, and stored with y down for the screen.
void CanvasSystem::layoutChildren(const Transform& parent, const Rect& parentUp, Vector2 unit, float screenH) {
    for (const Transform* t : parent.children()) {
        GameObject& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        // An object without a RectTransform takes its parent's rectangle and units, and hands them
        // on to its children.
        Rect r = parentUp;
        Vector2 childUnit = unit;
        RectTransform* rt = o.getComponent<RectTransform>();
        if (rt) {
            m_inputs.push_back(inputOf(*rt));
            // Offsets and sizes are in the parent's units; the object's own scale works around its pivot.
            const Rect laid = rt->layoutIn(parentUp, unit);
            const Vector3 s = t->localScale();
            const Vector2 pivotAt{laid.x + laid.width * rt->pivot.x, laid.y + laid.height * rt->pivot.y};
            // With laid.x 100, width 200, pivot 0.5 and scale 2, the pivot stays at 200 while the
            // rectangle grows to run from 0 to 400.
            r = {pivotAt.x - laid.width * rt->pivot.x * s.x, pivotAt.y - laid.height * rt->pivot.y * s.y, laid.width * s.x,
                 laid.height * s.y};
            childUnit = {unit.x * s.x, unit.y * s.y};
        }
        // The upper edge becomes y: on a screen 720 high, a rectangle at 20 with height 50 is
        // stored at 650.
        const Rect down{r.x, screenH - (r.y + r.height), r.width, r.height};
        if (rt) rt->setScreenRect(down);
        m_index[&o] = m_nodes.size();
        // Under uneven scale the smaller unit is kept, so text sized by it does not outgrow the
        // tighter axis.
        m_nodes.push_back({&o, down, std::min(childUnit.x, childUnit.y)});
        layoutChildren(*t, r, childUnit, screenH);
    }
}

// Null when the object was not in the last layout. The pointer leads into m_nodes, so it must not
// be kept past the next rebuild.
const Rect* CanvasSystem::rectOf(const GameObject& o) const {
    auto it = m_index.find(&o);
    return it == m_index.end() ? nullptr : &m_nodes[it->second].rect;
}

Graphic* CanvasSystem::topmostAt(const Vector2& at) const {
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        if (!it->rect.contains(at)) continue;
        for (Graphic* g : it->object->getComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

// The widget of the topmost graphic's object or the nearest one above it, as a label inside a button.
Selectable* CanvasSystem::widgetAt(const Vector2& at) const {
    // Only the topmost graphic counts: if neither its object nor one above it has an enabled
    // widget, the press reaches none, even with a button underneath.
    Graphic* hit = topmostAt(at);
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject().getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool CanvasSystem::isOverCanvas(const Vector2& at) {
    layout();
    return topmostAt(at) != nullptr;
}

// Answers from the press record, so it turns true once sampleInput() has delivered the press, also
// for a graphic without a widget.
bool CanvasSystem::ownsPointer(int pointer) const {
    auto it = m_presses.find(pointer);
    return it != m_presses.end() && it->second.onCanvas;
}

void CanvasSystem::pointerDown(int pointer, const Vector2& at) { m_events.push_back({Event::Down, pointer, at}); }
void CanvasSystem::pointerMove(int pointer, const Vector2& at) { m_events.push_back({Event::Move, pointer, at}); }
void CanvasSystem::pointerUp(int pointer, const Vector2& at) { m_events.push_back({Event::Up, pointer, at}); }
void CanvasSystem::padButton(PadBinding binding, bool down) {
    // The binding travels in the pointer field; pad presses have a map of their own, so its number
    // cannot clash with a finger's id.
    if (binding != PadBinding::None) m_events.push_back({down ? Event::PadDown : Event::PadUp, static_cast<int>(binding), {}});
}

void CanvasSystem::sampleInput() {
    layout();
    // Moved out first: a widget's call may add events (it may not, but a test harness might).
    std::vector<Event> events;
    events.swap(m_events);
    for (const Event& e : events) deliver(e);
}

void CanvasSystem::deliver(const Event& e) {
    auto widgetRect = [this](Selectable& s) {
        const Rect* r = rectOf(s.gameObject());
        return r ? *r : Rect();
    };
    if (e.kind == Event::PadDown || e.kind == Event::PadUp) {
        std::vector<Ref<Button>>& held = m_padPresses[e.pointer];
        if (e.kind == Event::PadUp) {
            // The release goes to the buttons that took the press, not to those bound or uncovered
            // now; one disabled since then gets no call.
            for (const Ref<Button>& b : std::vector<Ref<Button>>(held))
                if (Button* button = b; button && button->isActiveAndEnabled()) {
                    const Rect r = widgetRect(*button);
                    button->pointerUp(r.center(), r);
                }
            held.clear();
            return;
        }
        // Only buttons laid out this frame, and only where a finger on their centre would reach them: a
        // screen drawn over the HUD keeps the pad off the buttons under it.
        std::vector<Ref<Button>> bound;
        // The buttons are all chosen before the first is pressed, so a call that changes the
        // interface cannot alter which ones were reachable.
        for (const Node& n : m_nodes)
            for (Button* b : n.object->getComponents<Button>())
                if (b->isActiveAndEnabled() && static_cast<int>(b->padButton) == e.pointer &&
                    widgetAt(n.rect.center()) == b)
                    bound.emplace_back(b);
        // Checked again here, because an earlier button's call may have disabled this one.
        for (const Ref<Button>& ref : bound)
            if (Button* b = ref; b && b->isActiveAndEnabled()) {
                held.push_back(ref);
                const Rect r = widgetRect(*b);
                b->pointerDown(r.center(), r);
            }
        return;
    }
    if (e.kind == Event::Down) {
        // A second press without a release between them cancels the first, so the old widget is
        // not left held.
        if (auto old = m_presses.find(e.pointer); old != m_presses.end()) {
            if (Selectable* s = old->second.widget) s->pointerCancelled();
            m_presses.erase(old);
        }
        Selectable* widget = widgetAt(e.at);
        // Stored even when nothing was hit, and before the widget's call, so ownsPointer() can
        // already answer during it.
        m_presses[e.pointer] = {Ref<Selectable>(widget), topmostAt(e.at) != nullptr};
        if (widget) widget->pointerDown(e.at, widgetRect(*widget));
        return;
    }
    auto it = m_presses.find(e.pointer);
    // Moves and releases without a recorded press are dropped, such as those of a finger held
    // through a scene load.
    if (it == m_presses.end()) return;
    Selectable* widget = it->second.widget;
    if (e.kind == Event::Move) {
        // The drag goes to the pressed widget wherever the pointer is now, so a slider can be
        // followed beyond its rectangle.
        if (widget && widget->isActiveAndEnabled()) widget->pointerDrag(e.at, widgetRect(*widget));
        return;
    }
    // Erased before the call, so the pointer already counts as free while the widget handles its
    // release.
    m_presses.erase(it);
    if (widget && widget->isActiveAndEnabled()) widget->pointerUp(e.at, widgetRect(*widget));
}

void CanvasSystem::sceneLoaded() {
    m_presses.clear();
    m_padPresses.clear();
    m_events.clear();
}

// Calls the widget directly, without layout or hit test, so one covered by something else still
// responds. The first enabled kind found decides, in the order button, toggle, slider.
bool CanvasSystem::click(std::string_view path, const float* value, std::string& error) {
    GameObject* o = World::current().findPath(path);
    // The comma sets the error first and then returns false; the failures below do the same.
    if (!o) return error = "no object at " + std::string(path), false;
    if (!o->activeInHierarchy()) return error = std::string(path) + " is not active", false;
    if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) {
        if (!b->interactable) return error = "the button " + std::string(path) + " is not interactable", false;
        b->click();
        return true;
    }
    if (Toggle* t = o->getComponent<Toggle>(); t && t->isActiveAndEnabled()) {
        if (!t->interactable) return error = "the toggle " + std::string(path) + " is not interactable", false;
        t->tap();
        return true;
    }
    if (Slider* s = o->getComponent<Slider>(); s && s->isActiveAndEnabled()) {
        if (!s->interactable) return error = "the slider " + std::string(path) + " is not interactable", false;
        if (!value) return error = "a click on the slider " + std::string(path) + " needs a \"value\"", false;
        s->setValue(*value);
        return true;
    }
    return error = "no enabled button, toggle or slider on " + std::string(path), false;
}

}  // namespace stin
