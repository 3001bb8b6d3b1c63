/*
 * Computes sine samples and wraps them as mono clips at 22050 Hz, so audio tests need no sound
 * files.
 */
#pragma once
// Clips made in code for the audio tests: a sine tone of known length and loudness.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::test {

// Returns interleaved samples with the same value in every channel. Half a second at 22050 Hz
// gives 11025 frames, and a part of a frame is cut off. Amplitude must stay within 1, or the
// scaled value no longer fits in 16 bits.
inline std::vector<std::int16_t> ToneSamples(double seconds, double amplitude = 0.5, int sampleRate = 22050,
                                             int channels = 1, double frequency = 440) {
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double value =
            amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(value * 32767);
        }
    }
    return samples;
}

inline std::shared_ptr<AudioClip> ToneClip(std::string name, double seconds, double amplitude = 0.5) {
    return AudioClip::FromSamples(std::move(name), ToneSamples(seconds, amplitude), 1, 22050);
}

} // namespace engine::test
