/*
 * Turns a text into textured triangles plus a position record for each character. TextLayout picks
 * the font, has the markup parsed and calls LayoutOnce, which fetches glyphs and advances, lets
 * BreakLines divide the text, then places the lines from the top down in the rect. The characters,
 * glyphs and advances are parallel arrays under one index, and lines are ranges of that index.
 * Coordinates grow upwards, so each further line has a lower baseline.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {
// The newline is missing here because BreakLines treats it separately; 0x3000 is the ideographic
// space.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == '\r';
}

// Text in these ranges may break between any two characters without a space, closing punctuation
// aside. Hangul syllables, from 0xAC00, are included.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(char32_t c) {
    switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U'〉':
    case U'】':
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
        return true;
    default:
        return false;
    }
}

// A half-open range of character indices. The width leaves out trailing spaces and the newline,
// though both stay in the range.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

// Needs k of at least 1. In "a b" the break falls before the b, so the space stays at the end of
// the upper line.
bool CanBreakBefore(const std::vector<RichCharacter>& chars, std::size_t k) {
    const char32_t previous = chars[k - 1].codepoint;
    const char32_t current = chars[k].codepoint;
    if (IsClosingPunctuation(current)) {
        return false;
    }
    return IsSpace(previous) || IsCjk(previous) || IsCjk(current);
}

std::vector<Line> BreakLines(const std::vector<RichCharacter>& chars, const std::vector<float>& advances,
                             const TextSettings& settings) {
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    float width = 0;
    const bool wrap = settings.wrap && settings.rect.width > 0;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k].codepoint;
        if (c == '\n') {
            // The newline belongs to the line it ends, so every character lies in exactly one
            // line. "a\n" gives the ranges 0 to 2 and 2 to 2, the last one empty.
            lines.push_back({lineStart, k + 1, 0});
            lineStart = k + 1;
            lastBreak = lineStart;
            width = 0;
            continue;
        }
        if (k > lineStart && CanBreakBefore(chars, k)) {
            lastBreak = k;
        }
        // Spaces never cause a wrap and may hang over the edge. The test on k lets a character
        // wider than the rect stand alone instead of producing empty lines, and the 0.01 absorbs
        // float rounding.
        if (wrap && k > lineStart && !IsSpace(c) && width + advances[k] > settings.rect.width + 0.01f) {
            // Without an allowed break in this line, the word is cut before k. With width 50 and
            // advances of 10, "ab cdef" overflows at the e; the line ends before the c, and the
            // new width restarts at 20 for "cd".
            const std::size_t breakAt = lastBreak > lineStart ? lastBreak : k;
            lines.push_back({lineStart, breakAt, 0});
            lineStart = breakAt;
            lastBreak = lineStart;
            width = 0;
            for (std::size_t j = breakAt; j < k; ++j) {
                width += advances[j];
            }
        }
        width += advances[k];
    }
    lines.push_back({lineStart, chars.size(), 0});
    for (Line& line : lines) {
        std::size_t visibleEnd = line.end;
        while (visibleEnd > line.begin &&
               (IsSpace(chars[visibleEnd - 1].codepoint) || chars[visibleEnd - 1].codepoint == '\n')) {
            --visibleEnd;
        }
        for (std::size_t j = line.begin; j < visibleEnd; ++j) {
            line.width += advances[j];
        }
    }
    return lines;
}

void PushQuad(std::vector<UIVertex>& out, Vector2 min, Vector2 max, const Rect& uv, Color color) {
    const UIVertex bl{min, uv.Min(), color};
    const UIVertex tl{{min.x, max.y}, {uv.XMin(), uv.YMax()}, color};
    const UIVertex tr{max, uv.Max(), color};
    const UIVertex br{{max.x, min.y}, {uv.XMax(), uv.YMin()}, color};
    // Two triangles written out as six vertices, without an index list.
    out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

TextMesh LayoutOnce(Font& font, const TextSettings& settings, const std::vector<RichCharacter>& chars) {
    const int size = std::max(settings.fontSize, 1);
    TextMesh mesh;
    std::vector<Glyph> glyphs;
    std::vector<float> advances;
    glyphs.reserve(chars.size());
    advances.reserve(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t c = chars[k].codepoint;
        glyphs.push_back(c == '\n' ? Glyph{} : font.GetGlyph(c, size));
        float advance = glyphs.back().advance + (c == '\n' ? 0 : settings.characterSpacing);
        // Kerning goes into the left character's advance, so line breaking and placement work with
        // the same widths.
        if (k + 1 < chars.size()) {
            advance += font.Kerning(c, chars[k + 1].codepoint, size);
        }
        advances.push_back(advance);
    }
    const std::vector<Line> lines = BreakLines(chars, advances, settings);
    const float ascender = font.Ascender(size);
    const float descender = font.Descender(size);
    const float lineStep = font.LineHeight(size) * settings.lineSpacing;
    // BreakLines returns at least one line, so the subtraction cannot wrap round. Ascender 16,
    // descender 4 and a step of 24 give 68 for three lines.
    const float blockHeight = ascender + descender + lineStep * static_cast<float>(lines.size() - 1);

    const int alignment = static_cast<int>(settings.alignment);
    // The value 5 splits into column 2 and row 1, the right middle.
    const int column = alignment % 3; // 0 left, 1 centre, 2 right
    const int row = alignment / 3;    // 0 upper, 1 middle, 2 lower
    const Rect& rect = settings.rect;
    float top = rect.YMax();
    if (row == 1) {
        // The upper edge of a centred block: a rect at y 0 with height 100 and a block of 68 give
        // 84, leaving 16 above and below.
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }

    mesh.vertices.reserve(chars.size() * 6);
    mesh.characters.reserve(chars.size());
    float widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float x = rect.x;
        if (column == 1) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = rect.XMax() - line.width;
        }
        x = std::round(x);
        const float baseline = std::round(top - ascender - lineStep * static_cast<float>(l));
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Glyph& glyph = glyphs[k];
            TextCharacterInfo info{
                chars[k].codepoint, chars[k].byteIndex, static_cast<int>(l), {x, baseline}, advances[k]};
            mesh.characters.push_back(info);
            // Only the quad is rounded; x keeps its fraction from character to character, so
            // rounding errors do not add up along the line.
            const Vector2 min{std::round(x + glyph.bearing.x), baseline + glyph.bearing.y - glyph.size.y};
            const Vector2 max = min + glyph.size;
            if (glyph.size.x > 0 && glyph.size.y > 0) {
                PushQuad(mesh.vertices, min, max, glyph.uv, chars[k].color);
            } else {
                // Characters without an image still get a quad of zero size, which keeps six
                // vertices per character: character n owns those from 6n on.
                PushQuad(mesh.vertices, {x, baseline}, {x, baseline}, Rect(), chars[k].color);
            }
            x += advances[k];
        }
    }
    mesh.texture = font.Atlas();
    mesh.atlasGeneration = font.AtlasGeneration();
    // An empty text counts as one line but reports no height.
    mesh.preferredSize = {widest, chars.empty() ? 0.0f : blockHeight};
    mesh.lineCount = static_cast<int>(lines.size());
    return mesh;
}
} // namespace

TextMesh TextLayout(const TextSettings& settings, std::string_view text) {
    std::shared_ptr<Font> font = settings.font ? settings.font : Font::Default();
    if (!font) {
        Log::Error("TextLayout: no font to lay out text");
        return {};
    }
    const std::vector<RichCharacter> chars = ParseRichText(text, settings.color, settings.richText);
    // Read before glyphs are requested, since GetGlyph can restart the atlas and make texture
    // coordinates fetched earlier in the same pass stale.
    const std::uint64_t generation = font->AtlasGeneration();
    TextMesh mesh = LayoutOnce(*font, settings, chars);
    // The atlas filled up and restarted while placing this text's glyphs: lay out again on the new one.
    if (font->AtlasGeneration() != generation) {
        mesh = LayoutOnce(*font, settings, chars);
    }
    return mesh;
}

} // namespace engine
