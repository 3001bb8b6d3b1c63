/*
 * Renders characters into a shared texture and reports font metrics in pixels. GetGlyph looks up a
 * character and size in a map; on a miss it renders through FreeType, finds room with Place,
 * copies the pixels into the atlas and stores the entry. A face holds one current size, so metric
 * reads and rendering first set it through SetPixelSize. When Place finds no room, ClearAtlas
 * drops the stored glyphs and raises the generation.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
constexpr int ATLAS_SIZE = 1024;
constexpr int PADDING = 1;

// The lambda runs once, on first use, so a failed start is remembered too: later calls return the
// same null without another try.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("Font: FreeType failed to start");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    // The size fills the high 32 bits and the character the low 32, so different pairs cannot
    // collide: 'A' (0x41) at size 16 gives 0x1000000041.
    return (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
}
} // namespace

struct Font::Impl {
    FT_Face face = nullptr;
};

Font::Font() : m_Impl(std::make_unique<Impl>()) {}

Font::~Font() {
    if (m_Impl->face) {
        FT_Done_Face(m_Impl->face);
    }
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    FT_Library library = Library();
    if (!library) {
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    if (FT_New_Face(library, path.c_str(), faceIndex, &font->m_Impl->face) != 0) {
        // Keeps the destructor from passing a face that never opened to FT_Done_Face.
        font->m_Impl->face = nullptr;
        Log::Error("Font: cannot open " + path);
        return nullptr;
    }
    FT_Select_Charmap(font->m_Impl->face, FT_ENCODING_UNICODE);
    font->m_Path = path;
    font->m_Atlas = std::make_shared<Texture>(ATLAS_SIZE, ATLAS_SIZE, Color(1, 1, 1, 0));
    font->m_Atlas->SetPath("FontAtlas:" + path);
    font->m_Atlas->SetMipmaps(false);
    return font;
}

std::string Font::FindSystemFont(const std::string& pattern) {
    if (!FcInit()) {
        return "";
    }
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) {
        return "";
    }
    // FcFontMatch expects a query already completed by the configuration's rules and then the
    // defaults.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path string belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

std::shared_ptr<Font> Font::Default() {
    static std::mutex mutex;
    static std::shared_ptr<Font> font;
    static std::string loadedFor;
    std::lock_guard lock(mutex);
    // Keyed by the setting, not the resolved file, so fontconfig is asked once, not every call.
    const std::string setting = RenderSettings::FontFile();
    if (font && loadedFor == setting) {
        return font;
    }
    const std::string path = setting.empty() ? FindSystemFont() : setting;
    if (path.empty()) {
        Log::Error(
            "Font: no font with Chinese glyphs found (install fonts-wqy-microhei or set UPRIGHT_FONT_FILE)");
        return nullptr;
    }
    // A failed load changes neither static: the caller gets the font loaded earlier, or null if
    // there was none, and the next call tries again.
    auto loaded = Load(path);
    if (loaded) {
        font = loaded;
        loadedFor = setting;
    }
    return font;
}

// Skips FreeType when the face already has this size. m_CurrentSize changes only on success, so it
// keeps matching the last size that was accepted.
bool Font::SetPixelSize(int pixelSize) {
    if (pixelSize == m_CurrentSize) {
        return true;
    }
    if (FT_Set_Pixel_Sizes(m_Impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    m_CurrentSize = pixelSize;
    return true;
}

bool Font::HasCharacter(char32_t codepoint) const {
    return FT_Get_Char_Index(m_Impl->face, codepoint) != 0;
}

float Font::Ascender(int pixelSize) {
    SetPixelSize(std::max(pixelSize, 1));
    // FreeType gives metrics in 1/64 pixel: 1216 becomes 19.
    return static_cast<float>(m_Impl->face->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) {
    SetPixelSize(std::max(pixelSize, 1));
    // FreeType counts below the baseline as negative, hence the sign change: -320 becomes 5.
    return -static_cast<float>(m_Impl->face->size->metrics.descender) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    SetPixelSize(std::max(pixelSize, 1));
    return static_cast<float>(m_Impl->face->size->metrics.height) / 64.0f;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(m_Impl->face)) {
        return 0;
    }
    SetPixelSize(std::max(pixelSize, 1));
    FT_Vector delta{};
    FT_Get_Kerning(m_Impl->face, FT_Get_Char_Index(m_Impl->face, left),
                   FT_Get_Char_Index(m_Impl->face, right), FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

// Makes a new texture instead of wiping the old one, so whoever still holds the earlier atlas
// keeps its pixels. Emptying m_Glyphs ends the life of references GetGlyph returned.
void Font::ClearAtlas() {
    m_Glyphs.clear();
    m_Atlas = std::make_shared<Texture>(ATLAS_SIZE, ATLAS_SIZE, Color(1, 1, 1, 0));
    m_Atlas->SetPath("FontAtlas:" + m_Path);
    m_Atlas->SetMipmaps(false);
    m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
    ++m_Generation;
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph plus padding. With
// m_ShelfX at 1000, a glyph 30 wide would need 1031 of 1024 pixels, so it opens a new shelf at x
// 0.
bool Font::Place(int width, int height, int& x, int& y) {
    if (width + PADDING > ATLAS_SIZE || height + PADDING > ATLAS_SIZE) {
        return false;
    }
    if (m_ShelfX + width + PADDING > ATLAS_SIZE) {
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    if (m_ShelfY + height + PADDING > ATLAS_SIZE) {
        return false;
    }
    x = m_ShelfX;
    y = m_ShelfY;
    m_ShelfX += width + PADDING;
    m_ShelfHeight = std::max(m_ShelfHeight, height + PADDING);
    return true;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Made after the clamp, so sizes 512 and 600 share one entry.
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto found = m_Glyphs.find(key); found != m_Glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    FT_Face face = m_Impl->face;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    glyph.found = index != 0;
    if (!SetPixelSize(pixelSize) || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        // Failures are stored as well, so the same glyph is not loaded again on each request.
        return m_Glyphs.emplace(key, glyph).first->second;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    if (width > 0 && height > 0) {
        int x = 0;
        int y = 0;
        if (!Place(width, height, x, y)) {
            // A full atlas starts over; texts laid out before see the new generation and lay out again.
            ClearAtlas();
            if (!Place(width, height, x, y)) {
                // Too big even for an empty atlas: the entry keeps its advance and size but gets
                // no region.
                return m_Glyphs.emplace(key, glyph).first->second;
            }
        }
        // Filled with 255 so the colour stays white; the loop below writes alpha alone.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (int row = 0; row < height; ++row) {
            // FreeType rows run top-down; the atlas keeps the bottom row first.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::uint8_t* target = &rgba[static_cast<std::size_t>(height - 1 - row) * width * 4];
            for (int column = 0; column < width; ++column) {
                target[column * 4 + 3] = source[column];
            }
        }
        m_Atlas->SetPixels(x, y, width, height, rgba.data());
        const float size = static_cast<float>(ATLAS_SIZE);
        glyph.uv = Rect(x / size, y / size, width / size, height / size);
    }
    return m_Glyphs.emplace(key, glyph).first->second;
}

} // namespace engine
