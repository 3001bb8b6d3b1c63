#include "engine/platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// The IHDR chunk always comes first, straight after the signature.
std::optional<PictureDecoder::Header> ReadPngHeader(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian(bytes, 16, 4);
    const std::uint32_t height = BigEndian(bytes, 20, 4);
    if (width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return PictureDecoder::Header{PictureDecoder::Format::Png, static_cast<int>(width),
                                  static_cast<int>(height)};
}

// True when every chunk, up to and including IEND, lies inside the bytes. SDL2_image does not check its
// reads, so a chunk that runs past the end makes libpng read the last chunk's head again, for ever.
bool PngChunksWhole(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8; // after the signature
    while (at + 12 <= bytes.size()) {
        const std::size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const bool end = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        at += 12 + length; // length, type, data, checksum
        if (end) {
            return true;
        }
    }
    return false;
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments up to the first start-of-frame, the one libjpeg takes its size from. Anything
// off the strict layout is refused rather than guessed at, so the size read here is the size decoded.
std::optional<PictureDecoder::Header> ReadJpegHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    for (;;) {
        if (at >= bytes.size() || bytes[at] != 0xff) {
            return std::nullopt;
        }
        while (at < bytes.size() && bytes[at] == 0xff) {
            ++at; // fill bytes
        }
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue; // markers without a segment
        }
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || at + 2 > bytes.size()) {
            return std::nullopt; // the image data starts, or the file ends, before any frame
        }
        const std::size_t length = BigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size()) {
            return std::nullopt;
        }
        if (IsStartOfFrame(marker)) {
            if (length < 7) {
                return std::nullopt;
            }
            // Precision, then height and width.
            return PictureDecoder::Header{PictureDecoder::Format::Jpeg,
                                          static_cast<int>(BigEndian(bytes, at + 5, 2)),
                                          static_cast<int>(BigEndian(bytes, at + 3, 2))};
        }
        at += length;
    }
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Why a declared size is refused, or empty when it is fine.
std::string SizeProblem(int width, int height) {
    if (width <= 0 || height <= 0) {
        return "it has no pixels (" + SizeText(width, height) + ")";
    }
    if (width > PictureDecoder::MAX_SIDE || height > PictureDecoder::MAX_SIDE ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 >
            PictureDecoder::MAX_DECODED_BYTES) {
        return "it is too large (" + SizeText(width, height) + ", at most " +
               std::to_string(PictureDecoder::MAX_SIDE) + " a side)";
    }
    return {};
}

Bitmap CopyRows(SDL_Surface* rgba) {
    Bitmap image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.channels = 4;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * image.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    return image;
}

} // namespace

std::optional<PictureDecoder::Header> PictureDecoder::ReadHeader(std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPngHeader(bytes)) {
        return png;
    }
    return ReadJpegHeader(bytes);
}

Bitmap PictureDecoder::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) {
        Log::Error("Picture " + name + ": not a PNG or JPEG file");
        return {};
    }
    if (const std::string problem = SizeProblem(header->width, header->height); !problem.empty()) {
        Log::Error("Picture " + name + ": refused, " + problem);
        return {};
    }
    if (header->format == Format::Png && !PngChunksWhole(bytes)) {
        Log::Error("Picture " + name + ": cut short, a chunk runs past the end of the file");
        return {};
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Error("Picture " + name + ": refused, the file is too large");
        return {};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded =
        stream ? IMG_LoadTyped_RW(stream, 1, header->format == Format::Png ? "PNG" : "JPG") : nullptr;
    if (!decoded) {
        Log::Error("Picture " + name + ": cannot decode: " + IMG_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("Picture " + name + ": cannot convert: " + SDL_GetError());
        return {};
    }
    if (rgba->w != header->width || rgba->h != header->height) {
        Log::Error("Picture " + name + ": decoded as " + SizeText(rgba->w, rgba->h) + ", its header says " +
                   SizeText(header->width, header->height));
        SDL_FreeSurface(rgba);
        return {};
    }
    Bitmap image = CopyRows(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace engine
