/*
 * Turns UTF-8 text with colour tags into a flat list of coloured characters. ParseRichText walks
 * the bytes once with a stack of colours: an opening tag pushes, a closing tag pops, and whatever
 * is left is decoded with the colour on top. Tag values go through ParseMarkupColor, which maps
 * names to hex texts and leaves the reading to ParseHexColor.
 */
#include "engine/render/RichText.h"

#include <utility>

#include "engine/render/Utf8.h"

namespace engine {
namespace {
// Gives 0 to 15, or -1 for other characters, which makes ParseHexColor reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr std::string_view OPEN_TAG = "<color=";
constexpr std::string_view CLOSE_TAG = "</color>";
} // namespace

bool ParseHexColor(std::string_view text, Color& color) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Alpha starts at 255, so a six-digit colour comes out opaque.
    int channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four: "#ffa500" becomes 255, 165, 0.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[1 + c * 2]);
        const int low = HexDigit(text[2 + c * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[c] = high * 16 + low;
    }
    color = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ParseMarkupColor(std::string_view text, Color& color) {
    static constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
        {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
        {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
        {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
        {"white", "#ffffff"},  {"yellow", "#ffff00"},
    };
    for (const auto& [name, hex] : NAMES) {
        if (text == name) {
            return ParseHexColor(hex, color);
        }
    }
    return ParseHexColor(text, color);
}

std::vector<RichCharacter> ParseRichText(std::string_view text, Color baseColor, bool markup) {
    std::vector<RichCharacter> out;
    out.reserve(text.size());
    // The base colour at the bottom is never popped, so back() is valid throughout and a surplus
    // closing tag stays in the text.
    std::vector<Color> stack{baseColor};
    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            if (text.substr(i, OPEN_TAG.size()) == OPEN_TAG) {
                const std::size_t close = text.find('>', i);
                Color color;
                // On a bad value control falls through, and the "<" is emitted as an ordinary
                // character.
                if (close != std::string_view::npos &&
                    ParseMarkupColor(text.substr(i + OPEN_TAG.size(), close - i - OPEN_TAG.size()), color)) {
                    stack.push_back(color);
                    i = close + 1;
                    continue;
                }
            } else if (text.substr(i, CLOSE_TAG.size()) == CLOSE_TAG && stack.size() > 1) {
                stack.pop_back();
                i += CLOSE_TAG.size();
                continue;
            }
        }
        RichCharacter character;
        // Stored before decoding, because DecodeUtf8At moves i on to the next character.
        character.byteIndex = i;
        character.codepoint = DecodeUtf8At(text, i);
        character.color = stack.back();
        out.push_back(character);
    }
    return out;
}

} // namespace engine
