/*
 * Answers line casts from a four-entry cache, which is emptied when the frame or physics revision
 * changes, and casts afresh only for a line not found there.
 */
#include "enemies/SightLines.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace stin {

namespace {

bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

SightLine SightLines::cast(const Vector3& eye, const Transform& target, const Vector3& at, LayerMask mask,
                           const Transform& self) {
    const std::uint64_t revision = Physics::revision();
    if (m_frame != Time::frameCount || m_revision != revision) {
        m_frame = Time::frameCount;
        m_revision = revision;
        m_count = m_next = 0;
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        const Line& l = m_lines[i];
        // The ends are compared exactly, with no tolerance, so a slightly moved eye or target gets
        // its own cast.
        if (l.target == &target && l.self == &self && l.mask == mask.value && same(l.eye, eye) && same(l.at, at))
            return l.met;
    }
    SightLine met = SightLine::Clear;
    RaycastHit hit;
    if (Physics::linecast(eye, at, hit, mask)) {
        const Transform* first = hit.transform();
        met = first == &target ? SightLine::Target : first == &self ? SightLine::Self : SightLine::Other;
    }
    m_lines[m_next] = {eye, at, &target, &self, mask.value, met};
    // Runs as a ring: the fifth line of a tick overwrites slot 0, while m_count stays at 4.
    m_next = (m_next + 1) % m_lines.size();
    if (m_count < m_lines.size()) ++m_count;
    return met;
}

}  // namespace stin
