/*
 * Makes AudioClip objects from samples, encoded bytes or a file, and registers the loader that
 * turns packaged sound files into clips. FromFile reads the bytes and passes them to FromBytes,
 * which leaves the decoding to DecodeSoundFile. FromSamples checks channel count and sample rate
 * before it builds a clip, since Frames and Length divide by them.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/audio/sndfile/SndFileDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Resource paths carry no extension, so only the folders go.
std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Static libraries drop unreferenced objects; anything naming AudioClip links this file and so registers.
[[maybe_unused]] const bool g_Registered = (AudioClip::RegisterLoader(), true);

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_Channels(channels), m_SampleRate(sampleRate) {
}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        Log::Error("AudioClip " + name + ": " + std::to_string(channels) + " channels at " +
                   std::to_string(sampleRate) + " Hz; only mono and stereo clips are supported");
        return nullptr;
    }
    // Drops a trailing incomplete frame: 5 stereo samples become 4, as 5 % 2 is 1. The check above
    // has to come first, since zero channels would divide by zero here.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<unsigned char>& bytes, std::string name) {
    return DecodeSoundFile(bytes, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip: cannot open " + file.string());
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // stem() drops the folders and the extension, so "Audio/Click.wav" gives the name "Click".
    return FromBytes(bytes, file.stem().string());
}

void AudioClip::RegisterLoader() {
    AssetLoaderRegistry::Register<AudioClip>(
        {"wav", "ogg"}, [](const std::vector<unsigned char>& bytes, const std::string& resourcePath) {
            // The clip is named after the last part of the path, while SetPath keeps the whole
            // resource path. A failed decode is passed on as nullptr.
            std::shared_ptr<AudioClip> clip = FromBytes(bytes, LastPart(resourcePath));
            if (clip) {
                clip->SetPath(resourcePath);
            }
            return std::static_pointer_cast<Asset>(clip);
        });
}

} // namespace engine
