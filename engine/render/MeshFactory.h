#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural shapes, centred on the origin with Y up, with normals and texture coordinates.
class MeshFactory {
public:
    // A box of the given size.
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    // A Y-axis cylinder with flat caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A Y-axis capsule whose total height includes both hemispheres.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int rings = 8);
    // A flat grid in the XZ plane facing +Y, with columns x rows cells (for waves, floors).
    static std::shared_ptr<Mesh> PlaneGrid(float width = 10.0f, float depth = 10.0f, int columns = 10,
                                           int rows = 10);
    // A surface of revolution about Y from a profile of (radius, height) points listed bottom to top,
    // with flat caps where the profile ends away from the axis (bottles, vases).
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24,
                                       bool caps = true);
};

} // namespace engine
