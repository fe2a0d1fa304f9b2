/*
 * Draws every random value from one shared state, so results depend on the seed and on the number
 * and order of earlier draws.
 */
#include "platform/core/Random.h"

namespace stin::Random {

namespace {
std::uint64_t g_state = 0x853c49e6748fea9bULL;
const std::uint64_t g_inc = 0xda3e39cb94b95bdbULL;

std::uint32_t next() {
    std::uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + g_inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask turns a left shift of 32, which is undefined, into 0 when rot
    // is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}
}  // namespace

void seed(std::uint64_t s) {
    g_state = 0;
    next();
    g_state += s;
    next();
}

int range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower bound and uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Taken in 64 bits, since the span of two ints can overflow an int. For range(-2, 3) the span
    // is 5, and a draw of 7 gives -2 + 2 = 0.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float value() { return static_cast<float>(next()) / 4294967295.0f; }

float range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

Vector3 insideUnitSphere() {
    for (;;) {
        Vector3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        // Points in the cube's corners are thrown away, so the number of draws varies from call to
        // call.
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace stin::Random
