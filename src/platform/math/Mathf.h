/*
 * Clamps, interpolates, wraps and eases single numbers without keeping state of its own. The angle
 * functions go through deltaAngle, which wraps with repeat, so they take the short way round.
 * smoothDamp carries its speed from call to call in the caller's velocity variable.
 */
#pragma once
// Scalar helpers with their usual game-engine meaning; angles in degrees.
#include <algorithm>
#include <cmath>

namespace stin::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1: a guard against values that are
// practically zero.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The range may run downward: from 10 to 0, the value 7.5 gives 0.25. Equal ends give 0 instead of
// a division by zero.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// Sign of 0 is 1, as game code written for engines of this kind expects.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// floor makes negative input wrap upward: repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding that lands just outside the range.
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest difference between two angles, in (-180, 180].
inline float deltaAngle(float current, float target) {
    // From 350 to 10 the raw difference of -340 wraps to 20.
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}
inline float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // Within reach, the target is returned in the caller's own form. Otherwise the step follows
    // the short way: 350 toward 10 by 5 gives 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}
// The tolerance grows with the larger value, about 0.001 at 1000; near zero it shrinks to almost
// nothing.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x), the decay of a critically damped spring over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed; the working target is then moved to match, which is why
    // the real one was kept in original.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the real target, from either side; the value then
    // stops there instead of swinging back.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // half to even

}  // namespace stin::Mathf
