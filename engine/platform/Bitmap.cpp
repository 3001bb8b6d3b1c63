/*
 * Reads single pixels of a bitmap and converts bitmaps to and from picture files. Both PNG writers
 * borrow the pixels through SurfaceOf: SavePng gives the surface to SDL2_image with a path, while
 * EncodePng gives it a hand-made stream whose write callback appends to a vector. LoadBitmap reads
 * the file into memory first, then leaves checking and decoding to PictureDecoder.
 */
#include "engine/platform/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/PictureDecoder.h"

namespace engine {

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) {
        return Color::Clear();
    }
    // In a 4-pixel-wide RGB image, (2, 1) starts at byte (1 * 4 + 2) * 3 = 18. Widening y first
    // keeps the product out of int range limits.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
    return Color::FromBytes(p[0], p[1], p[2], channels == 4 ? p[3] : 255);
}

namespace {
// An SDL surface over the image's own pixels (no copy); nullptr after logging when there is no image.
SDL_Surface* SurfaceOf(const Bitmap& image, const char* who) {
    if (image.Empty() || (image.channels != 3 && image.channels != 4)) {
        Log::Error(std::string(who) + ": no image to encode");
        return nullptr;
    }
    const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // The surface points into the image's vector, so the image must stay alive and unresized until
    // SDL_FreeSurface, which leaves borrowed pixels alone. The pitch means rows are packed without
    // padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, image.channels * 8,
                                                              image.width * image.channels, format);
    if (!surface) {
        Log::Error(std::string(who) + ": " + SDL_GetError());
    }
    return surface;
}

size_t AppendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size * count);
    // SDL counts objects here, not bytes; a smaller number would signal a failed write.
    return count;
}

int CloseVectorStream(SDL_RWops* stream) {
    // Frees the stream's struct alone; the vector belongs to EncodePng.
    SDL_FreeRW(stream);
    return 0;
}
} // namespace

bool SavePng(const Bitmap& image, const std::string& path) {
    SDL_Surface* surface = SurfaceOf(image, ("SavePng " + path).c_str());
    if (!surface) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        Log::Error("SavePng: cannot write " + path + ": " + IMG_GetError());
    }
    return written;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& image) {
    std::vector<std::uint8_t> bytes;
    SDL_Surface* surface = SurfaceOf(image, "EncodePng");
    if (!surface) {
        return bytes;
    }
    SDL_RWops* stream = SDL_AllocRW();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = AppendToVector;
    stream->close = CloseVectorStream;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The 1 hands the stream over to be closed, which runs CloseVectorStream, so it must not be
    // freed again here.
    const bool written = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        Log::Error(std::string("EncodePng: ") + IMG_GetError());
        // Drops whatever was written before the failure, so callers can take empty as the failure
        // sign.
        bytes.clear();
    }
    return bytes;
}

Bitmap LoadBitmap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("LoadBitmap: cannot read " + path);
        return {};
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return PictureDecoder::Decode(bytes, path);
}

} // namespace engine
