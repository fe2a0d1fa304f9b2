#pragma once
#include <cstdint>

#include "platform/math/Vector3.h"

namespace stin::Random {

// One generator for the whole game (PCG32), so a seed reproduces a run on every host.
void seed(std::uint64_t s);
int range(int minInclusive, int maxExclusive);
float range(float minInclusive, float maxInclusive);
float value();  // [0, 1]
Vector3 insideUnitSphere();

}  // namespace stin::Random
