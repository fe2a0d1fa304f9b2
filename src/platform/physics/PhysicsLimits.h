#pragma once
// The numbers physics fields take: what Bullet's 32-bit floats hold with contacts still found. Beyond
// 10 km a contact with a box is lost in rounding (a capsule sinks through a 30 km floor), and beyond
// about 8e6 kg a body's inverse mass falls under the solver's epsilon, so it drops through the ground.
#include "platform/core/ComponentType.h"

namespace stin::PhysicsLimits {

inline constexpr FieldRange kLength = FieldRange::between(0, 1e4);     // sizes and radii, metres
inline constexpr FieldRange kOffset = FieldRange::between(-1e4, 1e4);  // centres and anchors, metres
inline constexpr FieldRange kMass = FieldRange::between(0.001, 1e6);   // kilograms
inline constexpr FieldRange kSpeed = FieldRange::between(-1e5, 1e5);   // each axis of a velocity, m/s
inline constexpr FieldRange kAngle = FieldRange::between(-180, 180);   // joint limits, degrees

}  // namespace stin::PhysicsLimits
