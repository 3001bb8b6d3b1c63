#pragma once
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

// A collider's shape as a backend builds it: world-scaled dimensions, placed in its body's frame.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    // Box: half the size along each axis.
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    // Sphere, capsule, cylinder.
    float radius = 0.5f;
    // Capsule and cylinder: full length along axis, caps included.
    float height = 1.0f;
    // Capsule and cylinder: 0 = X, 1 = Y, 2 = Z.
    int axis = 1;
    // Placement in the frame of the scene object that owns the body (or of the collider itself when alone).
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    PhysicMaterial material;

    float Volume() const;
};

} // namespace engine
