#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// One rasterised character at one pixel size, placed in its font's atlas.
struct Glyph {
    // Region of the atlas (0..1, bottom-left origin); empty for blank glyphs such as spaces.
    Rect uv;
    // Bitmap size in pixels.
    Vector2 size{0, 0};
    // From the pen position on the baseline to the bitmap's top-left corner (x right, y up).
    Vector2 bearing{0, 0};
    // Pen advance to the next character, in pixels.
    float advance = 0;
    // False when the font has no glyph for the character (its "missing" box is drawn instead).
    bool found = false;
};

// A FreeType font face whose glyphs are rasterised on demand, at any pixel size, into one RGBA atlas
// texture (white, with coverage in alpha). Fonts are shared: hold them as std::shared_ptr.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens a font file (TTF, OTF, TTC with the face index); nullptr (after logging why) on failure.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // The font named by RenderSettings::FontFile, or else the system's font for Chinese found through
    // fontconfig; loaded once and shared. nullptr (after logging why) when none can be opened.
    static std::shared_ptr<Font> Default();
    // The file fontconfig picks for a pattern ("sans-serif:lang=zh-cn"); empty when it finds none.
    static std::string FindSystemFont(const std::string& pattern = "sans-serif:lang=zh-cn");

    const std::string& Path() const { return m_Path; }
    // The glyph of a character at a pixel size, rasterised into the atlas on first use.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    bool HasCharacter(char32_t codepoint) const;
    // Distance from the baseline up to the top of the tallest glyphs, in pixels.
    float Ascender(int pixelSize);
    // Distance from the baseline down to the bottom of the lowest glyphs (positive), in pixels.
    float Descender(int pixelSize);
    // Baseline-to-baseline distance of single-spaced lines, in pixels.
    float LineHeight(int pixelSize);
    // Extra advance between a pair of characters (usually zero or negative), in pixels.
    float Kerning(char32_t left, char32_t right, int pixelSize);

    // The atlas texture every glyph lives in.
    const std::shared_ptr<Texture>& Atlas() const { return m_Atlas; }
    // Changes when a full atlas was cleared and restarted: text laid out before must be laid out again.
    std::uint64_t AtlasGeneration() const { return m_Generation; }

private:
    struct Impl;
    Font();
    bool SetPixelSize(int pixelSize);
    bool Place(int width, int height, int& x, int& y);
    void ClearAtlas();

    std::unique_ptr<Impl> m_Impl;
    std::string m_Path;
    std::shared_ptr<Texture> m_Atlas;
    std::unordered_map<std::uint64_t, Glyph> m_Glyphs;
    std::uint64_t m_Generation = 1;
    int m_ShelfX = 0;
    int m_ShelfY = 0;
    int m_ShelfHeight = 0;
    int m_CurrentSize = 0;
};

} // namespace engine
