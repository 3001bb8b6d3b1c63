/*
 * Builds an indexed triangle mesh by appending to two arrays, and converts between it and a flat
 * stream.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    m_Indices.push_back(static_cast<std::uint32_t>(a));
    m_Indices.push_back(static_cast<std::uint32_t>(b));
    m_Indices.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the append, since indices count from the whole mesh: after 4 vertices a quad
    // gets 4,5,6 and 6,7,4.
    const int start = CurrentVertCount();
    for (const UIVertex& vertex : quad) {
        m_Vertices.push_back(vertex);
    }
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = CurrentVertCount();
    m_Vertices.insert(m_Vertices.end(), stream.begin(), stream.end());
    // An incomplete last triangle gets no indices: 7 vertices make two triangles.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        const int first = start + static_cast<int>(i);
        AddTriangle(first, first + 1, first + 2);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_Indices.size());
    // Shared vertices are repeated, so a quad's 4 become 6.
    for (std::uint32_t index : m_Indices) {
        stream.push_back(m_Vertices[index]);
    }
}

} // namespace engine
