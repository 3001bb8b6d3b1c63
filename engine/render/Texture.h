#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image kept on the CPU side; render devices upload it when they first draw it and again
// whenever its version changes. Row 0 is the bottom row, so texture coordinate (0,0) is bottom-left.
class Texture : public Asset {
public:
    // A texture of the given size filled with one colour.
    Texture(int width, int height, Color fill = Color::Clear());
    // Takes width*height*4 bytes of RGBA, bottom row first.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes PNG or JPEG bytes (SDL2_image); nullptr (after logging why) on bad input.
    static std::shared_ptr<Texture> FromEncoded(const std::vector<unsigned char>& bytes,
                                                const std::string& name);
    // A 1x1 opaque white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    // The colour at pixel (x, y) counted from the bottom-left.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Copies a width*height RGBA block with its bottom-left corner at (x, y).
    void SetPixels(int x, int y, int width, int height, const std::uint8_t* rgba);
    // Resizes to a new size, keeping the old pixels at the bottom-left and clearing the rest.
    void Resize(int width, int height);

    TextureFilter Filter() const { return m_Filter; }
    void SetFilter(TextureFilter filter) {
        m_Filter = filter;
        ++m_Version;
    }
    TextureWrap Wrap() const { return m_Wrap; }
    void SetWrap(TextureWrap wrap) {
        m_Wrap = wrap;
        ++m_Version;
    }

    // Unique per texture for the whole process; devices key their uploads on it.
    std::uint64_t Id() const { return m_Id; }
    // Bumped by every change to the pixels or sampling, so devices know to upload again.
    std::uint64_t Version() const { return m_Version; }

private:
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Pixels;
    TextureFilter m_Filter = TextureFilter::Linear;
    TextureWrap m_Wrap = TextureWrap::Clamp;
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
};

} // namespace engine
