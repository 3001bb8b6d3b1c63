#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A plain 8-bit image (a screen capture, a decoded file) in file order: the top row first, channels 3 (RGB)
// or 4 (RGBA) per pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // The colour at (x, y) counted from the top-left.
    Color GetPixel(int x, int y) const;
};

// Writes an image as PNG (SDL2_image); false (after logging why) when it cannot.
bool SavePng(const Bitmap& image, const std::string& path);
// The PNG file bytes of an image; empty (after logging why) when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(const Bitmap& image);
// Reads a PNG or JPEG file as RGBA (PictureDecoder); an empty image (after logging why) when it cannot.
Bitmap LoadBitmap(const std::string& path);

} // namespace engine
