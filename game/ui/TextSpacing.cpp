/*
 * Widens the gaps between characters in a finished text mesh. SplitLines cuts the laid-out
 * characters into lines, and ApplyTextSpacing shifts each character by its place in its line and
 * writes the result back to the mesh.
 */
#include "game/ui/TextSpacing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace upright {

// Ends a line at a line feed, a wrap or the end of the text. The line feed counts as part of the
// line it ends: "ab\ncd" gives vertices 0 to 17 and 18 to 29.
std::vector<Line> SplitLines(const std::vector<char32_t>& codepoints, const std::vector<int>& layoutLines) {
    std::vector<Line> lines;
    int start = 0;
    for (int i = 1; i <= static_cast<int>(codepoints.size()); ++i) {
        const bool end = i == static_cast<int>(codepoints.size());
        const bool fed = codepoints[i - 1] == U'\n';
        const bool wrapped =
            !end && i < static_cast<int>(layoutLines.size()) && layoutLines[i] != layoutLines[i - 1];
        if (end || fed || wrapped) {
            lines.emplace_back(start * 6, i - start);
            start = i;
        }
    }
    return lines;
}

bool ApplyTextSpacing(engine::GameObject& object, engine::VertexHelper& vh, float spacing) {
    auto* text = object.GetComponent<engine::Text>();
    if (text == nullptr || vh.CurrentVertCount() == 0) {
        return false;
    }
    std::vector<char32_t> codepoints;
    std::vector<int> layoutLines;
    for (const engine::TextCharacterInfo& character : text->Layout().characters) {
        codepoints.push_back(character.codepoint);
        layoutLines.push_back(character.line);
    }
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const int size = static_cast<int>(stream.size());
    for (const Line& line : SplitLines(codepoints, layoutLines)) {
        // Starts at the second character, so the first keeps its place. With spacing 2, the third
        // character moves by 4.
        for (int j = line.StartVertexIndex + 6; j <= line.EndVertexIndex && j < size; ++j) {
            engine::UIVertex& vertex = stream[j];
            vertex.position.x += spacing * static_cast<float>((j - line.StartVertexIndex) / 6);
            // The stream has six vertices per character, the mesh four. Stream corners 0, 1, 2 and
            // 4 map to mesh corners 0 to 3; 3 and 5 repeat shared corners and are skipped.
            const int corner = j % 6;
            const int quad = (j / 6) * 4;
            if (corner < 3 && quad + corner < vh.CurrentVertCount()) {
                vh.SetUIVertex(vertex, quad + corner);
            } else if (corner == 4 && quad + 3 < vh.CurrentVertCount()) {
                vh.SetUIVertex(vertex, quad + 3);
            }
        }
    }
    return true;
}

} // namespace upright
