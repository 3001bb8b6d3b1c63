#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A decoded sound: 16-bit PCM samples, mono or stereo, held in memory. Loaded from WAV or OGG (Vorbis)
// through libsndfile; the packaged resources find it by the extensions "wav" and "ogg".
class AudioClip : public Asset {
public:
    ~AudioClip() override;

    // Decodes a WAV or OGG file held in memory. Returns nullptr and logs why on bad or unsupported data.
    static std::shared_ptr<AudioClip> FromBytes(const std::vector<unsigned char>& bytes, std::string name);
    // Reads and decodes a file. Returns nullptr and logs why when it is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    // Wraps samples made in code (interleaved when stereo). Returns nullptr for 0 or more than 2 channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate);

    // Registers the "wav" and "ogg" loaders with AssetLoaderRegistry; safe to call more than once.
    static void RegisterLoader();

    // The clip's name: the last part of its resource path ("Click" for "Audio/SoundEffect/Click").
    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    // Sample frames (one sample per channel each).
    std::int64_t Frames() const { return static_cast<std::int64_t>(m_Samples.size()) / m_Channels; }
    // Length in seconds.
    double Length() const { return static_cast<double>(Frames()) / m_SampleRate; }
    // Interleaved samples.
    const std::vector<std::int16_t>& Samples() const { return m_Samples; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string m_Name;
    std::vector<std::int16_t> m_Samples;
    int m_Channels;
    int m_SampleRate;
};

} // namespace engine
