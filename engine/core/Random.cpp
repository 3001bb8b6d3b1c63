/*
 * Draws from one shared generator, seeded from the random device on first use.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
    if (max < min) {
        // Reversed bounds are swapped here, while the int overload returns min for them.
        std::swap(min, max);
    }
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // This distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace engine
