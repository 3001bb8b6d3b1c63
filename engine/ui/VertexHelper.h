#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/UIVertex.h"

namespace engine {

// The mesh a graphic builds before drawing: vertices and triangle indices. Quads are four vertices and
// two triangles (0,1,2) and (2,3,0). Mesh modifiers read it either indexed or as a stream of three
// vertices per triangle (six per quad), and may write either form back.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    void AddVert(Vector2 position, Color color, Vector2 uv) { m_Vertices.push_back({position, uv, color}); }
    void AddTriangle(int a, int b, int c);
    // Appends four vertices (bottom-left, top-left, top-right, bottom-right) and their two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Appends a triangle list, three vertices per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    // Reads or replaces one indexed vertex.
    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = m_Vertices.at(index); }
    void SetUIVertex(const UIVertex& vertex, int index) { m_Vertices.at(index) = vertex; }
    // The triangle list: three vertices per triangle in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

} // namespace engine
