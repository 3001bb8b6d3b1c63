#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/Bitmap.h"

namespace engine {

// Decodes the picture formats the game ships, PNG and JPEG, into RGBA bitmaps (SDL2_image). The size is
// read from the file's own header before anything is decoded, so a few damaged bytes can never ask for
// gigabytes; other formats SDL2_image would accept are refused.
class PictureDecoder {
public:
    enum class Format { Png, Jpeg };

    struct Header {
        Format format = Format::Png;
        int width = 0;
        int height = 0;
    };

    // Pictures wider or taller than this, in pixels, are refused.
    static constexpr int MAX_SIDE = 8192;
    // Pictures whose RGBA pixels would take more than this are refused.
    static constexpr std::size_t MAX_DECODED_BYTES = 64u << 20;

    // The format and size a PNG or JPEG header declares; nullopt when the bytes are neither or the header
    // is cut short.
    static std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes);
    // Decodes to RGBA, the top row first; an empty bitmap (after logging an error naming the picture and
    // what is wrong) on bad, unsupported or oversized input.
    static Bitmap Decode(std::span<const std::uint8_t> bytes, const std::string& name);
};

} // namespace engine
