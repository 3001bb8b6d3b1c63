/*
 * Generates meshes for basic shapes with normals, texture coordinates and outward-facing
 * triangles. The round shapes describe a profile of (radius, height) points, which Revolve sweeps
 * about the Y axis. Cylinder goes through Lathe, which derives normals from the profile and can
 * close the ends with Cap, while Sphere and Capsule supply exact normals themselves. Box and
 * PlaneGrid write their vertices directly. Profiles must run from bottom to top, or the surfaces
 * face inward.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float TWO_PI = 6.283185307179586f;
constexpr float PI = 3.141592653589793f;

using Vertices = std::vector<MeshVertex>;
using Indices = std::vector<std::uint32_t>;

// Revolves profile points with their 2D normals (radial, vertical) about Y.
void Revolve(const std::vector<Vector2>& points, const std::vector<Vector2>& normals, int segments,
             Vertices& vertices, Indices& indices) {
    // Indices are offset by what the lists already hold, so several parts can share one mesh.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        // One column more than there are segments: the last repeats the first position with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            MeshVertex vertex;
            // Points on the axis sit exactly on it, so pole triangles are cleanly degenerate.
            const float radius = std::abs(points[i].x) < 1e-6f ? 0.0f : points[i].x;
            vertex.position = {radius * c, points[i].y, radius * s};
            vertex.normal = glm::normalize(Vector3(normals[i].x * c, normals[i].y, normals[i].x * s));
            vertex.uv = {static_cast<float>(j) / static_cast<float>(segments),
                         count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f};
            vertices.push_back(vertex);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and c are neighbours on one ring, b and d the points after them on the profile.
            // With 3 segments a row has 4 vertices, so the first quad is 0, 4, 1, 5 and gives
            // triangles (0, 4, 1) and (1, 4, 5).
            const std::uint32_t a = base + i * row + j, b = a + row, c = a + 1, d = b + 1;
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    }
}

// Adds a flat disc as a fan around a centre vertex. It has its own rim vertices, because sharing
// those of the side would blend the normals and round off the edge in the lighting.
void Cap(float radius, float y, bool top, int segments, Vertices& vertices, Indices& indices) {
    const auto center = static_cast<std::uint32_t>(vertices.size());
    const Vector3 normal(0, top ? 1.0f : -1.0f, 0);
    vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}, Color::White()});
    for (int j = 0; j <= segments; ++j) {
        const float angle = TWO_PI * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        vertices.push_back(
            {{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, Color::White()});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t p = center + 1 + j, q = p + 1;
        // Going round by increasing angle faces down, so the top swaps p and q to face up.
        if (top) {
            indices.insert(indices.end(), {center, q, p});
        } else {
            indices.insert(indices.end(), {center, p, q});
        }
    }
}
// A closed surface of revolution, at least three segments round.
std::shared_ptr<Mesh> RevolvedMesh(const std::vector<Vector2>& points, const std::vector<Vector2>& normals,
                                   int segments) {
    Vertices vertices;
    Indices indices;
    Revolve(points, normals, std::max(segments, 3), vertices, indices);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

} // namespace

// Each face gets its own four corners, because a corner shared by three faces could carry only one
// normal: 24 vertices and 36 indices in all.
std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size) {
    Vertices vertices;
    Indices indices;
    const Vector3 half = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // cross(v, u) = n makes the triangles face outward.
        const Vector3 v = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        const Vector3 u = glm::cross(n, v);
        const Vector3 center = n * half;
        // Multiplying by half picks the extent along each axis. For size (2, 4, 6) and n = +X, u
        // is +Z and v is +Y, so the first corner is (1, -2, -3).
        const Vector3 hu = u * half, hv = v * half;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({center - hu - hv, n, {0, 0}, Color::White()});
        vertices.push_back({center - hu + hv, n, {0, 1}, Color::White()});
        vertices.push_back({center + hu + hv, n, {1, 1}, Color::White()});
        vertices.push_back({center + hu - hv, n, {1, 0}, Color::White()});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    return Lathe({{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments, true);
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    // With a single ring the profile would hold only the two poles and enclose nothing; two rings
    // add the equator.
    rings = std::max(rings, 2);
    std::vector<Vector2> points, normals;
    for (int i = 0; i <= rings; ++i) {
        const float angle = -PI * 0.5f + PI * static_cast<float>(i) / static_cast<float>(rings);
        const Vector2 n(std::cos(angle), std::sin(angle));
        points.push_back(n * radius);
        normals.push_back(n);
    }
    return RevolvedMesh(points, normals, segments);
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 1);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the ends reach y
    // = -1 and 1. A height below twice the radius gives 0, which leaves a sphere.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<Vector2> points, normals;
    // Each half lists the equator, once at -straight and once at +straight. Revolve joins those
    // two rings into the wall, and their equal horizontal normals keep the shading smooth.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= rings; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rings);
            const float angle = half == 0 ? -PI * 0.5f + PI * 0.5f * t : PI * 0.5f * t;
            const Vector2 n(std::cos(angle), std::sin(angle));
            points.push_back(n * radius + Vector2(0, half == 0 ? -straight : straight));
            normals.push_back(n);
        }
    }
    return RevolvedMesh(points, normals, segments);
}

std::shared_ptr<Mesh> MeshFactory::PlaneGrid(float width, float depth, int columns, int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    Vertices vertices;
    Indices indices;
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= columns; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(columns);
            const float v = static_cast<float>(z) / static_cast<float>(rows);
            // Subtracting 0.5 centres the grid on the origin: a width of 10 runs from -5 to 5.
            vertices.push_back(
                {{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}, Color::White()});
        }
    }
    const auto row = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(rows); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(columns); ++x) {
            // b lies one row further along +Z and c one column along +X, which makes the triangles
            // face up. With 2 columns a row has 3 vertices, so the first quad is 0, 3, 1, 4.
            const std::uint32_t a = z * row + x, b = a + row, c = a + 1, d = b + 1;
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> MeshFactory::Lathe(const std::vector<Vector2>& profile, int segments, bool caps) {
    // Clamped here because Revolve and Cap must use the same count for their rims to meet.
    segments = std::max(segments, 3);
    Vertices vertices;
    Indices indices;
    if (profile.size() < 2) {
        return std::make_shared<Mesh>();
    }
    std::vector<Vector2> normals;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // Inner points take their direction from both neighbours, which smooths the corners; the
        // two ends have one neighbour and use themselves in place of the other.
        const Vector2 previous = profile[i > 0 ? i - 1 : i];
        const Vector2 next = profile[i + 1 < profile.size() ? i + 1 : i];
        const Vector2 tangent = next - previous;
        // Outward for a profile listed bottom to top.
        Vector2 normal(tangent.y, -tangent.x);
        const float length = glm::length(normal);
        // For the profile (1, 0), (1, 2) the tangent is (0, 2) and the normal becomes (1, 0).
        // Coinciding neighbours give no direction, so they fall back to pointing straight out.
        normals.push_back(length > 1e-6f ? normal / length : Vector2(1, 0));
    }
    Revolve(profile, normals, segments, vertices, indices);
    // An end that already touches the axis is closed and needs no disc.
    if (caps && profile.front().x > 1e-4f) {
        Cap(profile.front().x, profile.front().y, false, segments, vertices, indices);
    }
    if (caps && profile.back().x > 1e-4f) {
        Cap(profile.back().x, profile.back().y, true, segments, vertices, indices);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

} // namespace engine
