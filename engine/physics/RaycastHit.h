#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// The nearest collider a ray met.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    // Surface normal at the point, facing the ray's origin.
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    // The body of the collider, or nullptr for a static one.
    Rigidbody* rigidbody = nullptr;
};

} // namespace engine
