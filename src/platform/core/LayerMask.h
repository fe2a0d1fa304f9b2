#pragma once

namespace stin {

// A set of the 32 layers, one bit each.
struct LayerMask {
    int value = 0;
    static constexpr LayerMask all() { return {~0}; }
    static constexpr LayerMask of(int layer) { return {1 << layer}; }
    constexpr bool contains(int layer) const { return (value >> layer) & 1; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace stin
