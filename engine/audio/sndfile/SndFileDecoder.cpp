/*
 * Turns sound bytes held in memory into a 16-bit PCM clip through libsndfile. DecodeSoundFile
 * opens the bytes with a set of callbacks that act on one MemoryFile cursor, rejects channel
 * counts other than one or two, then lets ReadFrames pull decoded frames chunk by chunk. An error
 * or an empty result gives a logged message and nullptr, so a clip is built only from a stream
 * that decoded without error.
 */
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
    // The end itself is a valid position: with 100 bytes, SEEK_END and offset 0 gives 100, while
    // 101 or -1 fails and leaves the cursor where it was.
    if (target < 0 || target > size) {
        return -1;
    }
    file->offset = target;
    return target;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    // Near the end the read is cut short: at offset 90 of 100 bytes, a request for 64 copies 10,
    // and the next one returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->offset, 0, count);
    if (n == 0) {
        return 0; // an empty buffer may have no storage at all, and memcpy takes no null pointer
    }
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

// Reads every frame the data holds. The header's frame count is not trusted to size the buffer: a damaged
// one claims billions of frames, so the buffer grows only by what was really decoded.
sf_count_t ReadFrames(SNDFILE* file, int channels, std::vector<std::int16_t>& samples) {
    constexpr sf_count_t CHUNK_FRAMES = 16384;
    sf_count_t total = 0;
    for (;;) {
        // 40000 frames take three passes: two full chunks, then 7232, which is short and ends the
        // loop. An exact multiple of the chunk needs one more read, returning 0. The resize comes
        // first because the decoder writes straight into the vector.
        samples.resize(static_cast<std::size_t>(total + CHUNK_FRAMES) * static_cast<std::size_t>(channels));
        const sf_count_t read = sf_readf_short(file, samples.data() + total * channels, CHUNK_FRAMES);
        total += std::max<sf_count_t>(read, 0);
        if (read < CHUNK_FRAMES) {
            break;
        }
    }
    samples.resize(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
    samples.shrink_to_fit();
    return total;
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
    std::vector<std::int16_t> samples;
    const sf_count_t read = ReadFrames(file, info.channels, samples);
    // Error and text are taken before sf_close, which frees the handle they are read from.
    const int error = sf_error(file);
    const std::string errorText = sf_strerror(file);
    sf_close(file);
    if (error != SF_ERR_NO_ERROR || read <= 0) {
        Log::Error("AudioClip " + name + ": no samples decoded (" + errorText + ")");
        return nullptr;
    }
    return AudioClip::FromSamples(std::move(name), std::move(samples), info.channels, info.samplerate);
}

} // namespace engine
