#pragma once
#include "engine/core/Math.h"

namespace engine {

// One point of a contact, as seen by the receiving collider.
struct ContactPoint {
    // World position of the point (midway between the two surfaces).
    Vector3 point{0, 0, 0};
    // Unit normal pointing from the other collider toward the receiving one.
    Vector3 normal{0, 1, 0};
    // Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0;
};

} // namespace engine
