#include "engine/audio/sndfile/SndFileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// libsndfile reads through these callbacks, so packaged bytes never need a temporary file.
struct MemoryFile {
    const std::vector<unsigned char>* bytes;
    sf_count_t offset = 0;
};

sf_count_t MemoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) {
        target = file->offset + offset;
    } else if (whence == SEEK_END) {
        target = size + offset;
    }
    if (target < 0 || target > size) {
        return -1;
    }
    file->offset = target;
    return target;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    const sf_count_t n = std::clamp<sf_count_t>(size - file->offset, 0, count);
    std::memcpy(destination, file->bytes->data() + file->offset, static_cast<std::size_t>(n));
    file->offset += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->offset;
}

} // namespace

std::shared_ptr<AudioClip> DecodeSoundFile(const std::vector<unsigned char>& bytes, std::string name) {
    MemoryFile memory{&bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (file == nullptr) {
        Log::Error("AudioClip " + name + ": cannot decode (" + sf_strerror(nullptr) + ")");
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        Log::Error("AudioClip " + name + ": " + std::to_string(info.channels) +
                   " channels; only mono and stereo clips are supported");
        return nullptr;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0)) *
                                      static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    const int error = sf_error(file);
    const std::string errorText = sf_strerror(file);
    sf_close(file);
    if (error != SF_ERR_NO_ERROR || read <= 0) {
        Log::Error("AudioClip " + name + ": no samples decoded (" + errorText + ")");
        return nullptr;
    }
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    return AudioClip::FromSamples(std::move(name), std::move(samples), info.channels, info.samplerate);
}

} // namespace engine
