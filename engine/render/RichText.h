#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One character of a text after markup was taken out, with the colour the markup gave it.
struct RichCharacter {
    char32_t codepoint = 0;
    Color color{};
    // Byte offset of the character in the source text.
    std::size_t byteIndex = 0;
};

// Splits colour markup from a UTF-8 text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> ...
// </color>, nested (ParseMarkupColor gives the names).
// Characters outside any tag get baseColor. Anything that is not a well-formed colour tag (a stray "<",
// an unknown tag, a bad colour) stays in the text as it is, so nothing the author wrote is lost.
std::vector<RichCharacter> ParseRichText(std::string_view text, Color baseColor, bool markup = true);
// The colour of a "#RRGGBB" or "#RRGGBBAA" text; false when it is not one.
bool ParseHexColor(std::string_view text, Color& color);
// The colour of a tag's value: a hex colour, or one of the lower-case names texts use (aqua, black,
// blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive,
// orange, purple, red, silver, teal, white, yellow); false otherwise.
bool ParseMarkupColor(std::string_view text, Color& color);

} // namespace engine
