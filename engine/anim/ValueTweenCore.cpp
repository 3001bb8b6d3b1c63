/*
 * Blends two rotations along an arc with sine weights, or with a normalised linear blend when they
 * almost coincide.
 */
#include "engine/anim/ValueTweenCore.h"

#include <cmath>

namespace engine {

Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = glm::dot(a, b);
    // A quaternion and its negation are the same rotation, so flipping one end when the dot is
    // negative takes the shorter arc.
    if (cosine < 0) {
        end = -b;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly the same rotation: a normalised blend avoids dividing by a vanishing sine.
        return glm::normalize(Quaternion(a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t,
                                         a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t));
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // For an angle of 60 degrees and t = 0.5, both weights are 0.5 / 0.866, about 0.577.
    const float wa = std::sin((1 - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return glm::normalize(Quaternion(wa * a.w + wb * end.w, wa * a.x + wb * end.x, wa * a.y + wb * end.y,
                                     wa * a.z + wb * end.z));
}

} // namespace engine
