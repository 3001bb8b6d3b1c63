/*
 * Computes how much of a positional sound's volume is left at a distance, along a straight line or
 * an inverse curve.
 */
#include "engine/audio/AudioRolloffMode.h"

#include <algorithm>

namespace engine {

float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 0.0f);
    if (distance <= minDistance) {
        return 1.0f;
    }
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= maxDistance) {
            return 0.0f;
        }
        // With limits 10 and 50, distance 30 gives 20 / 40 = 0.5. The divisor is positive, as
        // distance lies strictly between the limits.
        return (maxDistance - distance) / (maxDistance - minDistance);
    }
    const float clamped = std::min(distance, std::max(maxDistance, minDistance));
    return clamped > 0 ? minDistance / clamped : 1.0f;
}

} // namespace engine
