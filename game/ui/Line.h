#pragma once

namespace upright {

// A line of a text's vertex stream, for the spacing effects: six vertices per character.
struct Line {
    int StartVertexIndex = 0;
    int EndVertexIndex = 0;
    int VertexCount = 0;

    Line(int startVertexIndex, int length)
        : StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + length * 6 - 1),
          VertexCount(length * 6) {}
};

} // namespace upright
