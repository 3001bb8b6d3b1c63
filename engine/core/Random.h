#pragma once
#include <cstdint>

namespace engine {

// The game's random numbers: one seedable generator on the main thread.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform int in [min, max) (an empty range returns min).
    static int Range(int min, int max);
    // Uniform float in [0, 1].
    static float Value();
};

} // namespace engine
