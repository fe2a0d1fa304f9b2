/*
 * Works out where the enabled markers and their labels go on the screen. Markers enter a shared
 * list when enabled and leave it when disabled; layoutAll() places the visible ones for a camera,
 * at their point or at the screen's edge. It then sorts them nearest first and moves farther
 * labels up until they clear the ones already placed.
 */
#include "platform/ui/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace stin {

namespace {
// Holds plain pointers, so a marker has to leave through onDisable() before it is destroyed.
std::vector<ObjectiveMarker*>& registry() {
    static std::vector<ObjectiveMarker*> r;
    return r;
}
}  // namespace

void ObjectiveMarker::describe(TypeBuilder<ObjectiveMarker>& t) {
    STIN_FIELDS(t, target, offset, iconColor, textColor, iconSize, edgeMargin, showDistance, visible);
    t.property<float>("timer", [](const ObjectiveMarker& m) { return m.m_timer; },
                      [](ObjectiveMarker& m, float s) { m.setTimer(s); });
    t.op("Show", &ObjectiveMarker::show);
    t.op("Hide", &ObjectiveMarker::hide);
    t.op("SetTimer", &ObjectiveMarker::setTimer);
}
STIN_REGISTER_COMPONENT(ObjectiveMarker)

const std::vector<ObjectiveMarker*>& ObjectiveMarker::all() { return registry(); }
void ObjectiveMarker::onEnable() { registry().push_back(this); }
void ObjectiveMarker::onDisable() { std::erase(registry(), this); }

Vector3 ObjectiveMarker::worldPoint() const {
    const GameObject* t = target ? target.get() : &gameObject();
    return t->transform().position() + offset;
}

std::string ObjectiveMarker::formatTimer(float seconds) {
    // Whole seconds are rounded down and negatives count as zero: 75.9 gives "1:15", and 3600
    // gives "60:00" as there is no hours part.
    int s = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

std::string ObjectiveMarker::label(const Camera& camera) const {
    // A timer takes the place of the distance, even when showDistance is off.
    if (m_hasTimer) return formatTimer(m_timer);
    if (!showDistance) return "";
    return std::to_string(static_cast<int>(std::lround(Vector3::distance(camera.transform().position(), worldPoint())))) + " m";
}

ObjectiveMarker::Placement ObjectiveMarker::place(const Camera& camera, float w, float h) const {
    // The margin is written for a screen 720 high: at 1080 the unit is 1.5, so a margin of 40
    // becomes 60 pixels.
    const float unit = h / 720.0f, margin = edgeMargin * unit;
    const Vector3 p = worldPoint();
    const Vector3 s = camera.worldToScreenPoint(p);
    if (s.z > 0.0f && s.x >= margin && s.x <= w - margin && s.y >= margin && s.y <= h - margin)
        return {s.x, h - s.y, true, 0.0f};
    // Off screen: along the target's direction seen from the camera, which stays right for points
    // behind it, where the projection mirrors.
    Vector3 local = Quaternion::inverse(camera.transform().rotation()) * (p - camera.transform().position());
    Vector2 dir{local.x, local.y};
    // A point straight ahead or behind has no sideways direction, so the arrow points down rather
    // than dividing by zero.
    if (dir.magnitude() < 1e-5f) dir = {0, -1};
    dir = dir * (1.0f / dir.magnitude());
    const float cx = w * 0.5f, cy = h * 0.5f;
    // Kept at 1 or more, so a margin wider than half the screen cannot turn the arrow's side
    // round.
    const float hx = std::max(1.0f, cx - margin), hy = std::max(1.0f, cy - margin);
    // The nearer edge wins: at 1280×720 with margin 40, direction (0.8, 0.6) gives 750 and 533, so
    // t is 533 and the arrow sits at about (1067, 40).
    const float t = std::min(std::fabs(dir.x) > 1e-6f ? hx / std::fabs(dir.x) : 1e30f,
                             std::fabs(dir.y) > 1e-6f ? hy / std::fabs(dir.y) : 1e30f);
    return {cx + dir.x * t, cy - dir.y * t, false, std::atan2(-dir.y, dir.x)};
}

std::vector<ObjectiveMarker::Drawn> ObjectiveMarker::layoutAll(const Camera& camera, float w, float h,
                                                                const Measure& measure) {
    const float unit = h / 720.0f;
    const Vector3 eye = camera.transform().position();
    std::vector<std::pair<float, Drawn>> byDistance;
    for (const ObjectiveMarker* m : all()) {
        if (!m->visible) continue;
        Drawn d{m, m->place(camera, w, h), m->iconSize * unit, m->iconSize * unit * 0.7f, {}, {}};
        // Off screen only a timer is shown, not the distance.
        if (d.at.onScreen || m->hasTimer()) d.label = m->label(camera);
        if (!d.label.empty()) {
            const Vector2 ts = measure(d.label, d.fontPixels);
            if (d.at.onScreen) {
                // Above the pin's ring.
                const float ringTop = d.at.y - d.iconPixels * 1.4f;
                d.labelBox = {d.at.x - ts.x * 0.5f, ringTop - d.iconPixels * 0.1f - ts.y, ts.x, ts.y};
            } else {
                // Behind the arrow, toward the screen's middle.
                const float bx = d.at.x - std::cos(d.at.angle) * d.iconPixels * 1.1f;
                const float by = d.at.y - std::sin(d.at.angle) * d.iconPixels * 1.1f;
                d.labelBox = {bx - ts.x * 0.5f, by - ts.y * 0.5f, ts.x, ts.y};
            }
        }
        byDistance.emplace_back(Vector3::distance(eye, m->worldPoint()), std::move(d));
    }
    // Nearest first, so near labels keep their place and farther ones give way; equal distances
    // keep the order of the list.
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Drawn> out;
    for (auto& [distance, d] : byDistance) {
        if (!d.label.empty()) {
            // Each move clears one label and can only meet those above it, so this ends.
            for (bool moved = true; moved;) {
                // Passes repeat until one moves nothing, since a label moved up may meet one it
                // was already checked against.
                moved = false;
                for (const Drawn& placed : out)
                    if (!placed.label.empty() && d.labelBox.overlaps(placed.labelBox)) {
                        d.labelBox.y = placed.labelBox.y - d.labelBox.height;
                        moved = true;
                    }
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace stin
