#pragma once

namespace engine {

// Surface of a collider. Two touching surfaces use the average of their values.
struct PhysicMaterial {
    float friction = 0.6f;
    // 0: no bounce, 1: a perfectly elastic bounce.
    float bounciness = 0.0f;

    friend constexpr bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

} // namespace engine
