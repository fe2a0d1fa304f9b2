#include "platform/input/OnScreenControls.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"

namespace stin {

namespace {

constexpr const char* kPad = TouchControls::kLookPad;

// Anchors are fractions of the screen and offsets reference pixels from them, both with y up: the
// direction cross at the bottom left for the left thumb, the attack buttons at the bottom right for the
// right one, on top of the look pad that fills the right half below the HUD's top strip.
struct Anchored {
    const char* name;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
};

constexpr Anchored button(const char* name, Vector2 anchor, Vector2 centre, float size) {
    const Vector2 half{size / 2, size / 2};
    return {name, anchor, anchor, centre - half, centre + half};
}

constexpr Anchored kLayout[] = {
    {kPad, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -120.0f}},
    button("Up", {0, 0}, {180, 265}, 90),
    button("Down", {0, 0}, {180, 75}, 90),
    button("Left", {0, 0}, {85, 170}, 90),
    button("Right", {0, 0}, {275, 170}, 90),
    button("Attack", {1, 0}, {-170, 170}, 150),
    button("weaponShuriken", {1, 0}, {-345, 105}, 100),
};

}  // namespace

OnScreenControls::OnScreenControls(TouchControls& touch) : m_touch(touch) {
    layout(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void OnScreenControls::layout(float width, float height) {
    if (width == m_size.x && height == m_size.y) return;
    m_size = {width, height};
    const float fit = std::min(height / kReferenceHeight, width / kReferenceWidth);
    auto unitAt = [&](float scale) { return std::min({fit * scale, width / kReferenceWidth, height / kReferenceHeight * kMaxScale}); };
    m_unit = unitAt(m_scale);
    m_baseUnit = unitAt(1.0f);
    m_placements.clear();
    for (const Anchored& a : kLayout) {
        const float x0 = a.anchorMin.x * width + a.offsetMin.x * m_unit;
        const float x1 = a.anchorMax.x * width + a.offsetMax.x * m_unit;
        const float y0 = a.anchorMin.y * height + a.offsetMin.y * m_unit;
        const float y1 = a.anchorMax.y * height + a.offsetMax.y * m_unit;
        Placement p;
        p.name = a.name;
        p.isPad = p.name == kPad;
        p.rect = {x0, height - y1, x1 - x0, y1 - y0};
        if (p.isPad) m_pad = static_cast<int>(m_placements.size());
        m_placements.push_back(p);
    }
}

void OnScreenControls::setAppearance(float size, float opacity) {
    m_scale = size;
    m_opacity = opacity;
    m_size = {-1.0f, -1.0f};  // laid out again at the next step
}

bool OnScreenControls::shown(int index) const { return index >= 0 && m_touch.visible(m_placements[index].name); }

int OnScreenControls::buttonAt(const Vector2& at) const {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i)
        if (!m_placements[i].isPad && shown(i) && m_placements[i].rect.contains(at)) return i;
    return -1;
}

bool OnScreenControls::onPad(const Vector2& at) const { return shown(m_pad) && m_placements[m_pad].rect.contains(at); }

void OnScreenControls::press(int index, int holder, bool down) {
    std::set<int>& holders = m_holders[index];
    const bool was = !holders.empty();
    if (down && shown(index))
        holders.insert(holder);
    else
        holders.erase(holder);
    if (was != !holders.empty()) m_touch.reportButton(m_placements[index].name, !was);
}

bool OnScreenControls::pointerDown(int pointer, const Vector2& at) {
    pointerUp(pointer);
    Pointer& p = m_pointers[pointer];
    p.at = at;
    p.button = buttonAt(at);
    if (p.button >= 0)
        press(p.button, pointer, true);
    else
        p.onPad = onPad(at);
    return p.button >= 0 || p.onPad;
}

void OnScreenControls::pointerMove(int pointer, const Vector2& at) {
    auto it = m_pointers.find(pointer);
    if (it == m_pointers.end()) return;
    Pointer& p = it->second;
    const bool padNow = onPad(at);
    if (p.onPad && padNow)
        m_look = m_look + (at - p.at) * (1.0f / m_unit);
    else if (p.onPad)
        p.onPad = false;
    else if (padNow && m_touch.swipeIn(kPad))
        p.onPad = true;
    // Off its button the pointer lets go, unless it swiped onto the pad from there.
    if (p.button >= 0 && !p.onPad && !(shown(p.button) && m_placements[p.button].rect.contains(at))) {
        press(p.button, pointer, false);
        p.button = -1;
    }
    p.at = at;
}

void OnScreenControls::pointerUp(int pointer) {
    auto it = m_pointers.find(pointer);
    if (it == m_pointers.end()) return;
    if (it->second.button >= 0) press(it->second.button, pointer, false);
    m_pointers.erase(it);
}

void OnScreenControls::releaseAll() {
    m_pointers.clear();
    for (auto& [index, holders] : m_holders)
        if (!holders.empty()) {
            holders.clear();
            m_touch.reportButton(m_placements[index].name, false);
        }
    m_stick = {};
}

void OnScreenControls::hold(int holder, std::string_view button, bool down) {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i)
        if (!m_placements[i].isPad && m_placements[i].name == button) return press(i, holder, down);
    Log::error("On-screen controls: no button named \"" + std::string(button) + "\"");
}

void OnScreenControls::addLookMotion(float dx, float dy) {
    m_look = m_look + Vector2{dx, dy};
    m_lookDriven = true;
}

void OnScreenControls::setLookStick(float x, float y) { m_stick = {x, y}; }

bool OnScreenControls::held(std::string_view control) const {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i) {
        if (m_placements[i].name != control) continue;
        if (m_placements[i].isPad) return !padPointers().empty();
        auto it = m_holders.find(i);
        return it != m_holders.end() && !it->second.empty();
    }
    return false;
}

std::vector<Vector2> OnScreenControls::padPointers() const {
    std::vector<Vector2> out;
    for (const auto& [id, p] : m_pointers)
        if (p.onPad) out.push_back(p.at);
    return out;
}

void OnScreenControls::sampleInput() {
    layout(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    bool driven = m_lookDriven || !padPointers().empty();
    // The motion since the last frame over the frame's time, which the frame time that code multiplies
    // by is clamped to as well.
    const float dt = std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    Vector2 speed = dt > 0.0f ? m_look * (1.0f / dt) : Vector2{};
    if (m_stick.x != 0.0f || m_stick.y != 0.0f) {
        speed = speed + m_stick * kStickSpeed;
        driven = true;
    }
    // Only while something drives the pad, and once more to bring it back to rest: a scenario's pad
    // values hold as they were set.
    if (driven || m_lookReported)
        m_touch.reportPad(kPad, speed.x * kLookPerPixelPerSecond, speed.y * kLookPerPixelPerSecond);
    m_lookReported = driven;
    m_look = {};
    m_lookDriven = false;
}

}  // namespace stin
