/*
 * Computes a shape's volume from its dimensions, by kind.
 */
#include "engine/physics/ShapeDesc.h"

#include <algorithm>
#include <numbers>

namespace engine {

float ShapeDesc::Volume() const {
    constexpr float PI = std::numbers::pi_v<float>;
    switch (kind) {
    case Kind::Box:
        return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere:
        return 4.0f / 3.0f * PI * radius * radius * radius;
    case Kind::Capsule: {
        // Height includes both caps, so a capsule no longer than its diameter counts as a sphere:
        // radius 0.5 and height 1 leave a cylinder of 0.
        const float cylinder = std::max(0.0f, height - 2.0f * radius);
        return PI * radius * radius * cylinder + 4.0f / 3.0f * PI * radius * radius * radius;
    }
    case Kind::Cylinder:
        return PI * radius * radius * height;
    }
    return 0.0f;
}

} // namespace engine
