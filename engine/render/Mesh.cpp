/*
 * Holds triangle geometry together with an id and a version that tell when derived data is out of
 * date. Changes made here raise the version, and the bounds are recomputed on request when their
 * stored version differs.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so meshes built on different threads still get different ids.
std::atomic<std::uint64_t> g_NextMeshId{1};
}

Mesh::Mesh() : m_Id(g_NextMeshId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices)), m_Id(g_NextMeshId++) {}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    ++m_Version;
}

void Mesh::RecalculateNormals() {
    for (MeshVertex& vertex : m_Vertices) {
        vertex.normal = Vector3(0);
    }
    // One or two leftover indices at the end are ignored.
    for (std::size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
        const std::uint32_t a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
        if (a >= m_Vertices.size() || b >= m_Vertices.size() || c >= m_Vertices.size()) {
            continue;
        }
        // Area-weighted, so large triangles count for more.
        const Vector3 n = glm::cross(m_Vertices[b].position - m_Vertices[a].position,
                                     m_Vertices[c].position - m_Vertices[a].position);
        m_Vertices[a].normal += n;
        m_Vertices[b].normal += n;
        m_Vertices[c].normal += n;
    }
    for (MeshVertex& vertex : m_Vertices) {
        const float length = glm::length(vertex.normal);
        // Vertices without a usable triangle, or whose normals cancel out, point up; dividing by
        // their zero length would give NaN.
        vertex.normal = length > 1e-12f ? vertex.normal / length : Vector3(0, 1, 0);
    }
    ++m_Version;
}

void Mesh::UpdateBounds() const {
    if (m_BoundsVersion == m_Version) {
        return;
    }
    // Starts at a real vertex, so x values 5 and 8 give a minimum of 5, not 0.
    m_BoundsMin = m_BoundsMax = m_Vertices.empty() ? Vector3(0) : m_Vertices.front().position;
    for (const MeshVertex& vertex : m_Vertices) {
        m_BoundsMin = glm::min(m_BoundsMin, vertex.position);
        m_BoundsMax = glm::max(m_BoundsMax, vertex.position);
    }
    m_BoundsVersion = m_Version;
}

Vector3 Mesh::BoundsMin() const {
    UpdateBounds();
    return m_BoundsMin;
}

Vector3 Mesh::BoundsMax() const {
    UpdateBounds();
    return m_BoundsMax;
}

} // namespace engine
