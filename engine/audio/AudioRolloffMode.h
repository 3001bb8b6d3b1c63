#pragma once

namespace engine {

// How a positional sound fades with the distance from the listener.
enum class AudioRolloffMode {
    // Inverse distance: full volume up to minDistance, then minDistance / distance, held from maxDistance on.
    Logarithmic = 0,
    // Straight line: full volume at minDistance down to silence at maxDistance (minDistance 0 allowed).
    Linear = 1,
};

// The attenuation factor in [0, 1] of a positional sound at this distance.
float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

} // namespace engine
