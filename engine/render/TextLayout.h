#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/UIVertex.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// How a text is laid out into a rectangle.
struct TextSettings {
    // Font::Default() when null.
    std::shared_ptr<Font> font;
    // Pixel size of the em square.
    int fontSize = 32;
    // The box the text is aligned in, in screen pixels.
    Rect rect;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Break lines at the rectangle's width (at spaces, or between any two CJK characters).
    bool wrap = true;
    // Multiple of the font's line height between baselines.
    float lineSpacing = 1.0f;
    // Extra pixels after every character.
    float characterSpacing = 0.0f;
    // Read <color=#RRGGBB>...</color> markup; off, tags are shown as written.
    bool richText = true;
    Color color{};
};

// Where one character of the text (markup removed) ended up.
struct TextCharacterInfo {
    char32_t codepoint = 0;
    // Byte offset in the source text.
    std::size_t byteIndex = 0;
    int line = 0;
    // Pen position on the baseline and the advance, in pixels.
    Vector2 origin{0, 0};
    float advance = 0;
};

// A text laid out as a vertex stream: six vertices (two triangles: bottom-left, top-left, top-right,
// top-right, bottom-right, bottom-left) per character, in text order, so character i owns vertices
// 6i..6i+5. Characters without a picture (spaces, line breaks) get six vertices at their pen position.
// Effects (gradients, outlines, letter spacing) may rewrite the vertices before drawing.
struct TextMesh {
    std::vector<UIVertex> vertices;
    std::vector<TextCharacterInfo> characters;
    // The font's atlas the uvs point into.
    std::shared_ptr<Texture> texture;
    // The atlas generation the uvs belong to (see Font::AtlasGeneration).
    std::uint64_t atlasGeneration = 0;
    // Size the text needs without wrapping constraints beyond the rect's width: widest line, all lines.
    Vector2 preferredSize{0, 0};
    int lineCount = 0;
};

// A function that rewrites a text's vertex stream in place (the text "mesh modifier" hook).
using TextMeshModifier = std::function<void(std::vector<UIVertex>& vertices)>;

// Lays out a UTF-8 text. An empty mesh (after logging why) when there is no font.
TextMesh TextLayout(const TextSettings& settings, std::string_view text);

} // namespace engine
