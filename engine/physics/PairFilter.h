#pragma once
#include <cstdint>

namespace engine {

// What the pair rules need to know about one simulated object.
struct PairInfo {
    enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    // Objects of the same body (its shapes and its trigger colliders) never pair; 0 means no body.
    std::uint32_t bodyGroup = 0;
};

// Whether two objects are tested against each other at all: the layer matrix allows it, they belong to
// different bodies, and at least one of them moves. Solid pairs need a dynamic side; trigger pairs need a
// body on either side (a static trigger against a static collider reports nothing).
bool ShouldPair(const PairInfo& a, const PairInfo& b);

} // namespace engine
