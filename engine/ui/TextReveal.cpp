#include "engine/ui/TextReveal.h"

#include <vector>

#include "engine/render/RichText.h"

namespace engine {
namespace {

// Colour tags opened and not yet closed in a prefix of markup, counted like the markup reader does.
int OpenTags(std::string_view prefix) {
    int open = 0;
    std::size_t at = 0;
    while ((at = prefix.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = prefix.substr(at);
        if (rest.starts_with("</color>")) {
            open = open > 0 ? open - 1 : 0;
            at += 8;
            continue;
        }
        if (rest.starts_with("<color=")) {
            const std::size_t close = rest.find('>');
            Color ignored;
            if (close != std::string_view::npos && ParseMarkupColor(rest.substr(7, close - 7), ignored)) {
                ++open;
                at += close + 1;
                continue;
            }
        }
        ++at;
    }
    return open;
}

} // namespace

int VisibleCharacterCount(std::string_view text, bool richText) {
    return static_cast<int>(ParseRichText(text, Color::White(), richText).size());
}

std::string RevealRichText(std::string_view text, int count, bool richText) {
    const std::vector<RichCharacter> chars = ParseRichText(text, Color::White(), richText);
    if (count <= 0) {
        return {};
    }
    if (count >= static_cast<int>(chars.size())) {
        return std::string(text);
    }
    std::string shown(text.substr(0, chars[static_cast<std::size_t>(count)].byteIndex));
    if (richText) {
        // Close what is open; a tag opened right before the cut just closes empty.
        for (int open = OpenTags(shown); open > 0; --open) {
            shown += "</color>";
        }
    }
    return shown;
}

} // namespace engine
