#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
    Color color{};
};

// Triangles in an object's local space: vertices and indices, three per triangle. Faces draw from both
// sides, so winding does not matter; normals decide the lighting.
// Devices upload a mesh when first drawn and again when its version changes, so a dynamic mesh
// (a waving sea) edits Vertices() and calls MarkChanged each frame.
class Mesh : public Asset {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return m_Vertices; }
    std::vector<MeshVertex>& Vertices() { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    std::vector<std::uint32_t>& Indices() { return m_Indices; }
    void Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Tells devices the vertices or indices were edited in place.
    void MarkChanged() { ++m_Version; }
    // Recomputes smooth normals from the triangles (after moving vertices). The front of a triangle
    // (a, b, c) is the side cross(b - a, c - a) points to, as the MeshFactory shapes are wound.
    void RecalculateNormals();
    // Hint that the mesh changes often, so devices keep it in a streaming buffer.
    bool IsDynamic() const { return m_Dynamic; }
    void SetDynamic(bool dynamic) { m_Dynamic = dynamic; }

    // The local box around the vertices (zero-sized at the origin when there are none), kept until the
    // next change.
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    std::uint64_t Id() const { return m_Id; }
    std::uint64_t Version() const { return m_Version; }

private:
    std::vector<MeshVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
    bool m_Dynamic = false;
    void UpdateBounds() const;
    mutable std::uint64_t m_BoundsVersion = 0;
    mutable Vector3 m_BoundsMin{0, 0, 0};
    mutable Vector3 m_BoundsMax{0, 0, 0};
};

} // namespace engine
