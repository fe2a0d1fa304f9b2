#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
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
    return {&c, nullptr, {c.referenceResolution.x, c.referenceResolution.y, c.matchWidthOrHeight, std::bit_cast<float>(c.sortingOrder)}};
}

CanvasSystem::Input CanvasSystem::inputOf(const RectTransform& rt) {
    const Vector3 s = rt.transform().localScale();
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
        Rect r = parentUp;
        Vector2 childUnit = unit;
        RectTransform* rt = o.getComponent<RectTransform>();
        if (rt) {
            m_inputs.push_back(inputOf(*rt));
            // Offsets and sizes are in the parent's units; the object's own scale works around its pivot.
            const Rect laid = rt->layoutIn(parentUp, unit);
            const Vector3 s = t->localScale();
            const Vector2 pivotAt{laid.x + laid.width * rt->pivot.x, laid.y + laid.height * rt->pivot.y};
            r = {pivotAt.x - laid.width * rt->pivot.x * s.x, pivotAt.y - laid.height * rt->pivot.y * s.y, laid.width * s.x,
                 laid.height * s.y};
            childUnit = {unit.x * s.x, unit.y * s.y};
        }
        const Rect down{r.x, screenH - (r.y + r.height), r.width, r.height};
        if (rt) rt->setScreenRect(down);
        m_index[&o] = m_nodes.size();
        m_nodes.push_back({&o, down, std::min(childUnit.x, childUnit.y)});
        layoutChildren(*t, r, childUnit, screenH);
    }
}

const Rect* CanvasSystem::rectOf(const GameObject& o) const {
    auto it = m_index.find(&o);
    return it == m_index.end() ? nullptr : &m_nodes[it->second].rect;
}

// A widget catches the pointer over its own rectangle even without a graphic of its own (a slider).
GameObject* CanvasSystem::topmostAt(const Vector2& at) const {
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        if (!it->rect.contains(at)) continue;
        for (Graphic* g : it->object->getComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled()) return it->object;
        for (Selectable* s : it->object->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return it->object;
    }
    return nullptr;
}

// The widget of the topmost object that catches the pointer or the nearest one above it, as a label
// inside a button.
Selectable* CanvasSystem::widgetAt(const Vector2& at) const {
    GameObject* hit = topmostAt(at);
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject().getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool CanvasSystem::isOverCanvas(const Vector2& at) {
    layout();
    return topmostAt(at) != nullptr;
}

bool CanvasSystem::ownsPointer(int pointer) const {
    auto it = m_presses.find(pointer);
    return it != m_presses.end() && it->second.onCanvas;
}

void CanvasSystem::pointerDown(int pointer, const Vector2& at) { m_events.push_back({Event::Down, pointer, at}); }
void CanvasSystem::pointerMove(int pointer, const Vector2& at) { m_events.push_back({Event::Move, pointer, at}); }
void CanvasSystem::pointerUp(int pointer, const Vector2& at) { m_events.push_back({Event::Up, pointer, at}); }
void CanvasSystem::padButton(PadBinding binding, bool down) {
    if (binding != PadBinding::None) m_events.push_back({down ? Event::PadDown : Event::PadUp, static_cast<int>(binding), {}});
}

void CanvasSystem::focusStep(int direction) { m_events.push_back({Event::FocusStep, direction, {}}); }
void CanvasSystem::focusPress(bool down) { m_events.push_back({down ? Event::FocusDown : Event::FocusUp, 0, {}}); }

Selectable* CanvasSystem::focused() const {
    Selectable* s = m_focus;
    return s && s->isActiveAndEnabled() && s->interactable ? s : nullptr;
}

bool CanvasSystem::keyboardNavigation() {
    for (const Canvas* c : Canvas::roots())
        if (c->keyboardNavigation) return true;
    return false;
}

// The keys a menu is worked with.
void CanvasSystem::readKeyboard() {
    if (!keyboardNavigation()) return;
    const stin::Input& in = stin::Input::get();
    if (in.getKeyDown(Key::Tab)) focusStep(in.getKey(Key::LeftShift) || in.getKey(Key::RightShift) ? -1 : 1);
    if (in.getKeyDown(Key::Return)) focusPress(true);
    if (in.getKeyUp(Key::Return)) focusPress(false);
    if (in.getKeyDown(Key::Escape)) padButton(PadBinding::Back, true);
    if (in.getKeyUp(Key::Escape)) padButton(PadBinding::Back, false);
    if (in.getKeyDown(Key::LeftArrow)) m_events.push_back({Event::SlideStep, -1, {}});
    if (in.getKeyDown(Key::RightArrow)) m_events.push_back({Event::SlideStep, 1, {}});
}

// Laid out this frame and not covered where a finger on its centre would press it.
bool CanvasSystem::reachable(const Selectable& s) const {
    const Rect* r = rectOf(s.gameObject());
    return r && s.isActiveAndEnabled() && s.interactable && widgetAt(r->center()) == &s;
}

void CanvasSystem::deliverFocus(const Event& e) {
    if (!keyboardNavigation()) return;
    Selectable* now = focused();
    if (now && !reachable(*now)) now = nullptr;
    if (e.kind == Event::FocusStep) {
        std::vector<Selectable*> order;
        for (const Node& n : m_nodes)
            for (Selectable* s : n.object->getComponents<Selectable>())
                if (reachable(*s)) order.push_back(s);
        if (order.empty()) return;
        const auto at = std::find(order.begin(), order.end(), now);
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        std::ptrdiff_t i = at == order.end() ? (e.pointer > 0 ? 0 : n - 1) : (at - order.begin() + e.pointer + n) % n;
        m_focus = order[static_cast<std::size_t>(i)];
        return;
    }
    if (e.kind == Event::SlideStep) {
        if (auto* slider = dynamic_cast<Slider*>(now)) {
            const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
            slider->setValue(slider->value() + step * static_cast<float>(e.pointer));
        }
        return;
    }
    if (e.kind == Event::FocusDown) {
        // A slider is set with the arrows; pressing its middle would jump it there.
        if (!now || dynamic_cast<Slider*>(now)) return;
        const Rect r = *rectOf(now->gameObject());
        m_focusHeld = now;
        now->pointerDown(r.center(), r);
        return;
    }
    Selectable* held = m_focusHeld;
    m_focusHeld = nullptr;
    if (!held || !held->isActiveAndEnabled()) return;
    const Rect* r = rectOf(held->gameObject());
    const Rect rect = r ? *r : Rect();
    held->pointerUp(rect.center(), rect);
}

void CanvasSystem::sampleInput() {
    layout();
    readKeyboard();
    // Moved out first: a widget's call may add events (it may not, but a test harness might).
    std::vector<Event> events;
    events.swap(m_events);
    for (const Event& e : events) deliver(e);
}

void CanvasSystem::deliver(const Event& e) {
    if (e.kind >= Event::FocusStep) {
        deliverFocus(e);
        return;
    }
    auto widgetRect = [this](Selectable& s) {
        const Rect* r = rectOf(s.gameObject());
        return r ? *r : Rect();
    };
    if (e.kind == Event::PadDown || e.kind == Event::PadUp) {
        std::vector<Ref<Button>>& held = m_padPresses[e.pointer];
        if (e.kind == Event::PadUp) {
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
        for (const Node& n : m_nodes)
            for (Button* b : n.object->getComponents<Button>())
                if (b->isActiveAndEnabled() && static_cast<int>(b->padButton) == e.pointer &&
                    widgetAt(n.rect.center()) == b)
                    bound.emplace_back(b);
        for (const Ref<Button>& ref : bound)
            if (Button* b = ref; b && b->isActiveAndEnabled()) {
                held.push_back(ref);
                const Rect r = widgetRect(*b);
                b->pointerDown(r.center(), r);
            }
        return;
    }
    if (e.kind == Event::Down) {
        if (auto old = m_presses.find(e.pointer); old != m_presses.end()) {
            if (Selectable* s = old->second.widget) s->pointerCancelled();
            m_presses.erase(old);
        }
        Selectable* widget = widgetAt(e.at);
        m_presses[e.pointer] = {Ref<Selectable>(widget), topmostAt(e.at) != nullptr};
        if (widget) widget->pointerDown(e.at, widgetRect(*widget));
        return;
    }
    auto it = m_presses.find(e.pointer);
    if (it == m_presses.end()) return;
    Selectable* widget = it->second.widget;
    if (e.kind == Event::Move) {
        if (widget && widget->isActiveAndEnabled()) widget->pointerDrag(e.at, widgetRect(*widget));
        return;
    }
    m_presses.erase(it);
    if (widget && widget->isActiveAndEnabled()) widget->pointerUp(e.at, widgetRect(*widget));
}

void CanvasSystem::sceneLoaded() {
    m_presses.clear();
    m_padPresses.clear();
    m_events.clear();
    m_focus = m_focusHeld = nullptr;
}

bool CanvasSystem::click(std::string_view path, const float* value, std::string& error) {
    GameObject* o = World::current().findPath(path);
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
