/*
 * Keeps an image as tightly packed RGBA bytes and records what changed, so that an uploader can
 * copy as little as possible. Pixel writes go straight into m_Pixels and then report their
 * rectangle to MarkDirty, while Resize marks the whole texture. Both raise the version. A reader
 * asks DirtyRegion for the area changed since the base version, and calls ClearDirtyRegion once it
 * has uploaded. There is one such record per texture, shared by all its readers.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/platform/PictureDecoder.h"

namespace engine {
namespace {
// Atomic, so textures made on different threads still get different ids. Counting starts at 1.
std::atomic<std::uint64_t> g_NextTextureId{1};

// Clamps first because converting an out-of-range float to a byte is undefined. Adding 0.5 rounds
// to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Texture::Texture(int width, int height, Color fill)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)), m_Id(g_NextTextureId++) {
    m_Pixels.resize(static_cast<std::size_t>(m_Width) * m_Height * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) {
        std::memcpy(&m_Pixels[i], rgba, 4);
    }
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_Width(width), m_Height(height), m_Pixels(std::move(rgba)), m_Id(g_NextTextureId++) {
    // Makes the buffer fit the stated size, since pixel access checks only the coordinates: short
    // data is filled up with zero bytes, surplus data is cut off.
    m_Pixels.resize(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<unsigned char>& bytes,
                                              const std::string& name) {
    const Bitmap image = PictureDecoder::Decode(bytes, name);
    if (image.Empty()) {
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> pixels(image.pixels.size());
    // Files store the top row first; textures keep the bottom row first.
    for (int row = 0; row < image.height; ++row) {
        // In an image of three rows, file row 0 lands in row 2 and row 1 stays where it is.
        std::memcpy(&pixels[static_cast<std::size_t>(image.height - 1 - row) * rowBytes],
                    &image.pixels[static_cast<std::size_t>(row) * rowBytes], rowBytes);
    }
    auto texture = std::make_shared<Texture>(image.width, image.height, std::move(pixels));
    texture->SetPath(name);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(1, 1, Color::White());
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        return Color::Clear();
    }
    // Four bytes per pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        return;
    }
    std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkDirty(x, y, 1, 1);
}

// Clips pixel by pixel, so the block may hang over any edge. The source offset still counts the
// full block width: with x = -2, column 2 of the block lands in texture column 0.
void Texture::SetPixels(int x, int y, int width, int height, const std::uint8_t* rgba) {
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= m_Height) {
            continue;
        }
        for (int column = 0; column < width; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= m_Width) {
                continue;
            }
            std::memcpy(&m_Pixels[(static_cast<std::size_t>(ty) * m_Width + tx) * 4],
                        rgba + (static_cast<std::size_t>(row) * width + column) * 4, 4);
        }
    }
    MarkDirty(x, y, width, height);
}

void Texture::Resize(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4,
                                     0);
    const int rows = std::min(height, m_Height);
    const int columns = std::min(width, m_Width);
    for (int row = 0; row < rows; ++row) {
        // Rows are copied one at a time because their start moves with the width: going from 4 to
        // 8 pixels wide, row 1 moves from byte 16 to byte 32. Shrinking drops the top rows and
        // right-hand columns.
        std::memcpy(&pixels[static_cast<std::size_t>(row) * width * 4],
                    &m_Pixels[static_cast<std::size_t>(row) * m_Width * 4],
                    static_cast<std::size_t>(columns) * 4);
    }
    m_Width = width;
    m_Height = height;
    m_Pixels = std::move(pixels);
    MarkWhole();
}

void Texture::MarkDirty(int x, int y, int width, int height) {
    const int minX = std::max(x, 0), minY = std::max(y, 0);
    const int maxX = std::min(x + width, m_Width), maxY = std::min(y + height, m_Height);
    // A write wholly outside the texture changed nothing, so the version stays and no upload
    // follows.
    if (maxX <= minX || maxY <= minY) {
        return;
    }
    // An empty region must be replaced, not joined, or its zeros would stretch the result to the
    // corner. Single pixels written at (10, 10) and (20, 5) join into an 11 by 6 region at (10,
    // 5).
    const bool empty = m_DirtyMaxX <= m_DirtyMinX || m_DirtyMaxY <= m_DirtyMinY;
    m_DirtyMinX = empty ? minX : std::min(m_DirtyMinX, minX);
    m_DirtyMinY = empty ? minY : std::min(m_DirtyMinY, minY);
    m_DirtyMaxX = empty ? maxX : std::max(m_DirtyMaxX, maxX);
    m_DirtyMaxY = empty ? maxY : std::max(m_DirtyMaxY, maxY);
    ++m_Version;
}

// The maxima are exclusive, so plain differences give the size. On false the output arguments are
// left untouched.
bool Texture::DirtyRegion(std::uint64_t& base, int& x, int& y, int& width, int& height) const {
    if (m_DirtyWhole || m_DirtyMaxX <= m_DirtyMinX || m_DirtyMaxY <= m_DirtyMinY) {
        return false;
    }
    base = m_DirtyBase;
    x = m_DirtyMinX;
    y = m_DirtyMinY;
    width = m_DirtyMaxX - m_DirtyMinX;
    height = m_DirtyMaxY - m_DirtyMinY;
    return true;
}

// Call it only after the pixels were uploaded, as it forgets the pending region. A reader holding
// a version older than the new base can no longer catch up by region and needs the whole image.
void Texture::ClearDirtyRegion() const {
    m_DirtyBase = m_Version;
    m_DirtyWhole = false;
    m_DirtyMinX = m_DirtyMinY = m_DirtyMaxX = m_DirtyMaxY = 0;
}

} // namespace engine
