/*
 * Rules pairs out by shared body, then by layer matrix, and last by motion: two kinematic objects
 * pair if one is a trigger, but not when both are solid.
 */
#include "engine/physics/PairFilter.h"

#include "engine/core/Layers.h"

namespace engine {

bool ShouldPair(const PairInfo& a, const PairInfo& b) {
    if (a.bodyGroup != 0 && a.bodyGroup == b.bodyGroup) {
        return false;
    }
    if (!Layers::Collides(a.layer, b.layer)) {
        return false;
    }
    using Motion = PairInfo::Motion;
    if (a.trigger || b.trigger) {
        return a.motion != Motion::Static || b.motion != Motion::Static;
    }
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

} // namespace engine
