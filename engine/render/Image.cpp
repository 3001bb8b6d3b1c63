/*
 * Reads single pixels from an image in memory and moves whole images to and from files through
 * SDL. Loading turns each file into tightly packed RGBA rows, while saving takes three or four
 * channels as they are. Failures are logged and reported through the return value, and each SDL
 * surface is freed before its function returns.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) {
        return Color::Clear();
    }
    // Pixels lie row by row without gaps: x 2, y 1 in an RGBA image 10 wide starts at byte (10 +
    // 2) * 4 = 48.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
    return Color::FromBytes(p[0], p[1], p[2], channels == 4 ? p[3] : 255);
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty() || (image.channels != 3 && image.channels != 4)) {
        Log::Error("SavePng: no image to write to " + path);
        return false;
    }
    const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // The surface borrows the image's memory instead of copying it, so the pixels must outlive it
    // and SDL_FreeSurface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, image.channels * 8,
                                                              image.width * image.channels, format);
    if (!surface) {
        Log::Error("SavePng: " + std::string(SDL_GetError()));
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        Log::Error("SavePng: cannot write " + path + ": " + IMG_GetError());
    }
    return written;
}

Image LoadImageFile(const std::string& path) {
    Image image;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        Log::Error("LoadImageFile: cannot read " + path + ": " + IMG_GetError());
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("LoadImageFile: cannot convert " + path);
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.channels = 4;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < image.height; ++row) {
        // Copied row by row because SDL's pitch may be larger than width * 4, while the image's
        // rows have no padding.
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * image.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace engine
