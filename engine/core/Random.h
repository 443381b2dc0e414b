// Seedable random numbers. Integer ranges exclude the upper end, float ranges
// include both ends.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // [min, max]
    static float Range(float min, float max);
    // [0, 1]
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static std::mt19937_64& Engine();
};

}  // namespace engine
