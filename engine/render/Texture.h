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

    // Decodes PNG or JPEG bytes (PictureDecoder); nullptr (after logging why) on bad or oversized input.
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
        MarkWhole();
    }
    // Smaller copies for surfaces seen from afar (on by default; off for textures rewritten often, such
    // as a font atlas, where rebuilding them on every change would cost more than it gives).
    bool Mipmaps() const { return m_Mipmaps; }
    void SetMipmaps(bool mipmaps) {
        m_Mipmaps = mipmaps;
        MarkWhole();
    }
    TextureWrap Wrap() const { return m_Wrap; }
    void SetWrap(TextureWrap wrap) {
        m_Wrap = wrap;
        MarkWhole();
    }

    // Unique per texture for the whole process; devices key their uploads on it.
    std::uint64_t Id() const { return m_Id; }
    // Bumped by every change to the pixels or sampling, so devices know to upload again.
    std::uint64_t Version() const { return m_Version; }
    // Pixel changes since version DirtyBase, as one region, when they were pixel writes only: a device
    // that holds version DirtyBase may upload just that region. False when a whole upload is needed.
    bool DirtyRegion(std::uint64_t& base, int& x, int& y, int& width, int& height) const;
    // A device uploaded the current version: later writes start a new region.
    void ClearDirtyRegion() const;

private:
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Pixels;
    TextureFilter m_Filter = TextureFilter::Linear;
    TextureWrap m_Wrap = TextureWrap::Clamp;
    bool m_Mipmaps = true;
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
    void MarkDirty(int x, int y, int width, int height);
    void MarkWhole() {
        ++m_Version;
        m_DirtyWhole = true;
    }
    // Mutable: uploading is not a change of the texture.
    mutable std::uint64_t m_DirtyBase = 0;
    mutable bool m_DirtyWhole = true;
    mutable int m_DirtyMinX = 0, m_DirtyMinY = 0, m_DirtyMaxX = 0, m_DirtyMaxY = 0;
};

} // namespace engine
