#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace stin {

namespace {

// The index of the first key after t, and the blend factor from the key before it.
template <class Key>
std::size_t segment(const std::vector<Key>& keys, float t, float& u) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    std::size_t i = static_cast<std::size_t>(it - keys.begin());
    if (i == 0 || i == keys.size()) {
        u = 0.0f;
        return i;
    }
    const float t0 = keys[i - 1].time, t1 = keys[i].time;
    u = (t - t0) / (t1 - t0);
    return i;
}

}  // namespace

Vector3 BoneTrack::positionAt(float t) const {
    float u;
    std::size_t i = segment(positions, t, u);
    if (i == 0) return positions.front().value;
    if (i == positions.size()) return positions.back().value;
    return Vector3::lerpUnclamped(positions[i - 1].value, positions[i].value, u);
}

Quaternion BoneTrack::rotationAt(float t) const {
    float u;
    std::size_t i = segment(rotations, t, u);
    if (i == 0) return rotations.front().value;
    if (i == rotations.size()) return rotations.back().value;
    // Normalised linear: keys lie close enough that the arc's pace hardly differs, at a fraction of the
    // cost. Every bone of every playing clip comes here each frame.
    const Quaternion& a = rotations[i - 1].value;
    Quaternion b = rotations[i].value;
    if (Quaternion::dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u, a.w + (b.w - a.w) * u};
    const float k = 1.0f / std::sqrt(Quaternion::dot(q, q));
    return {q.x * k, q.y * k, q.z * k, q.w * k};
}

float FieldTrack::valueAt(float t) const {
    float u;
    std::size_t i = segment(keys, t, u);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
}

float AnimationClip::wrapTime(float time, float length, WrapMode mode) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            return t <= length ? t : 2.0f * length - t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace stin
