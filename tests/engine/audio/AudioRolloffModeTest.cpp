#include <gtest/gtest.h>

#include "engine/audio/AudioRolloffMode.h"

namespace engine {
namespace {

struct RolloffCase {
    AudioRolloffMode mode;
    float distance, minDistance, maxDistance, gain;
};

TEST(AudioRolloffMode, GainFollowsTheCurveBetweenMinAndMaxDistance) {
    const RolloffCase cases[] = {
        // Linear with minDistance 0: full at the source, straight down to silence at maxDistance.
        {AudioRolloffMode::Linear, 0, 0, 5, 1},
        {AudioRolloffMode::Linear, 1.25f, 0, 5, 0.75f},
        {AudioRolloffMode::Linear, 2.5f, 0, 5, 0.5f},
        {AudioRolloffMode::Linear, 5, 0, 5, 0},
        {AudioRolloffMode::Linear, 50, 0, 5, 0},
        // Linear with a minDistance: full up to it.
        {AudioRolloffMode::Linear, 1.5f, 2, 10, 1},
        {AudioRolloffMode::Linear, 6, 2, 10, 0.5f},
        // Degenerate range: full inside, silent outside, no division by zero.
        {AudioRolloffMode::Linear, 3, 3, 3, 1},
        {AudioRolloffMode::Linear, 3.1f, 3, 3, 0},
        // Logarithmic: min / distance, held beyond maxDistance.
        {AudioRolloffMode::Logarithmic, 0.5f, 1, 100, 1},
        {AudioRolloffMode::Logarithmic, 4, 1, 100, 0.25f},
        {AudioRolloffMode::Logarithmic, 400, 1, 100, 0.01f},
    };
    for (const RolloffCase& c : cases) {
        EXPECT_NEAR(RolloffGain(c.mode, c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance << " in [" << c.minDistance << ", "
            << c.maxDistance << "]";
    }
}

} // namespace
} // namespace engine
