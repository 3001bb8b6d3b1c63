/*
 * Shows localised text by id and rewrites colour names in whatever text is set. Awake and Refresh
 * both lead to OnIDChange, which fetches the text and passes it to SetText. SetTextID merely
 * stores the id, so a later change of id shows after Refresh.
 */
#include "game/ui/TextExt.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "game/data/TextUtility.h"

namespace upright {

UPRIGHT_COMPONENT(TextExt);

namespace {
// The colour names the game's markup uses, with the values text renderers give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> NAMED_COLORS = {{
    {"black", "#000000ff"},
    {"white", "#ffffffff"},
    {"red", "#ff0000ff"},
    {"green", "#008000ff"},
    {"orange", "#ffa500ff"},
    {"blue", "#0000ffff"},
    {"yellow", "#ffff00ff"},
    {"grey", "#808080ff"},
    {"gray", "#808080ff"},
}};

// Turns "color=red" inside a tag into "color=#ff0000ff". The name must match exactly, so "Red" or
// a quoted name stays as it is.
std::string WithHexColors(std::string text) {
    constexpr std::string_view open = "<color=";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t name = at + open.size();
        const std::size_t close = text.find('>', name);
        // Without a closing bracket from here on, no later tag can be complete either.
        if (close == std::string::npos) {
            break;
        }
        const std::string_view value = std::string_view(text).substr(name, close - name);
        for (const auto& [colorName, hex] : NAMED_COLORS) {
            if (value == colorName) {
                text.replace(name, close - name, hex);
                // The loop has to end here: value points into text, which replace has just
                // changed.
                break;
            }
        }
    }
    return text;
}
} // namespace

void TextExt::SetText(std::string text) {
    engine::Text::SetText(WithHexColors(std::move(text)));
}

void TextExt::DescribeFields(engine::ComponentFields<TextExt>& fields) {
    DescribeTextExtFields(fields);
}

void TextExt::Awake() {
    engine::Text::Awake();
    OnIDChange();
}

void TextExt::OnIDChange() {
    // Without a positive id the text set by other means stays.
    if (m_TextID <= 0) {
        return;
    }
    std::string text = TextUtility::GetText(m_TextID, CommonColor::None);
    if (text != GetText()) {
        SetText(std::move(text));
    }
}

} // namespace upright
