#pragma once
// Numbers from JSON that must fit the engine's types: an integer out of range, or a number that would
// be infinite as a float, is refused rather than wrapped (4294967305 as 9) or rounded to infinity.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/scene/FieldJson.h"

namespace stin {

inline std::optional<std::int64_t> jsonInteger(const Json& j, std::int64_t lo, std::int64_t hi) {
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
        if (hi < 0 || u > static_cast<std::uint64_t>(hi) || static_cast<std::int64_t>(u) < lo) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

inline std::optional<int> jsonInt(const Json& j) {
    std::optional<std::int64_t> v = jsonInteger(j, INT32_MIN, INT32_MAX);
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

inline std::optional<float> jsonFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace stin
