/*
 * Converts between UTF-8 bytes and code points, replacing bad input with U+FFFD instead of
 * failing. DecodeUtf8 calls DecodeUtf8At until the text is used up, and EncodeUtf8 goes the other
 * way.
 */
#include "engine/render/Utf8.h"

namespace engine {

// The index must be below the text's size, as the lead byte is read unchecked. The lead byte gives
// the length and top bits, and each following byte adds six: E2 82 AC goes 0x2, 0x82, 0x20AC.
char32_t DecodeUtf8At(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
        length = 1;
        codepoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    }
    // Length stays 0 for a stray continuation byte or an impossible lead. The size test catches a
    // character cut off by the end of the text.
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next & 0xC0) == 0x80;
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    static constexpr char32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (codepoint < MIN_FOR_LENGTH[length] || codepoint > 0x10FFFF ||
                  (codepoint >= 0xD800 && codepoint <= 0xDFFF))) {
        valid = false;
    }
    if (!valid) {
        // Skipping one byte lets decoding resume at the next good character: E2 82 41 gives U+FFFD
        // twice, then "A".
        ++i;
        return 0xFFFD;
    }
    i += length;
    return codepoint;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        out.push_back(DecodeUtf8At(text, i));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        // Changes only the loop's copy; the replacement then takes the three-byte branch.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
