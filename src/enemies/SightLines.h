#pragma once
// The line casts from an enemy's eye to its players, made once in a tick and shared by every query of
// that tick that needs the same line: the sight test of a state's reason, that of a sight trigger and
// the turning toward a target. Each query keeps its own rules (falloff, eye, what counts as blocked)
// and only asks what the line met. An answer is kept only while the frame, the physics world and the
// line's ends and layers are all the same, so it is never one a fresh cast would not give.
#include <array>
#include <cstdint>

#include "platform/core/LayerMask.h"
#include "platform/math/Vector3.h"

namespace stin {

class Transform;

// What a line cast toward a target met first.
enum class SightLine : std::uint8_t { Clear, Target, Self, Other };

class SightLines {
public:
    // The line from `eye` to `at`, where `target` stands, against `mask`, as seen by the enemy `self`.
    SightLine cast(const Vector3& eye, const Transform& target, const Vector3& at, LayerMask mask,
                   const Transform& self);

private:
    struct Line {
        Vector3 eye, at;
        const Transform* target = nullptr;
        const Transform* self = nullptr;
        int mask = 0;
        SightLine met = SightLine::Clear;
    };
    // A few eyes and players; the oldest line makes way.
    std::array<Line, 4> m_lines;
    std::size_t m_count = 0, m_next = 0;
    long m_frame = -1;
    std::uint64_t m_revision = 0;
};

}  // namespace stin
