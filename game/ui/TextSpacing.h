#pragma once
#include <vector>

#include "engine/ui/VertexHelper.h"
#include "game/ui/Line.h"

namespace engine {
class GameObject;
}

namespace upright {

// Letter spacing shared by TextSpacingWithOutline and TextSpacingWithShadow: the lines of the text on
// the object, and each line's characters moved right by spacing × their index within the line, in the
// stream and in the indexed mesh. False when there is nothing to space (no text, no vertices).
bool ApplyTextSpacing(engine::GameObject& object, engine::VertexHelper& vh, float spacing);

// The lines of a laid-out text: a new line starts after each line feed (the feed belongs to the line it
// ends) and wherever the layout wrapped. Lengths count characters.
std::vector<Line> SplitLines(const std::vector<char32_t>& codepoints, const std::vector<int>& layoutLines);

} // namespace upright
