#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace fh {

/// The game's one seedable random source (xoshiro128**), the same numbers on every platform for a seed.
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform float in [0, 1].
    static float value();
    /// Uniform point inside the unit sphere.
    static Vec3 insideUnitSphere();
    static std::uint32_t NextU32();
};

}  // namespace fh
