/*
 * Holds the dimensions of colliders that lie along one axis. Setters report a shape change only
 * when the value differs, and FillAxis turns the stored values into scaled ones for the derived
 * class's shape.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AxialCollider::SetRadius(float radius) {
    if (m_Radius != radius) {
        m_Radius = radius;
        ShapeChanged();
    }
}

void AxialCollider::SetHeight(float height) {
    if (m_Height != height) {
        m_Height = height;
        ShapeChanged();
    }
}

void AxialCollider::SetDirection(int direction) {
    direction = direction >= 0 && direction <= 2 ? direction : 1;
    if (m_Direction != direction) {
        m_Direction = direction;
        ShapeChanged();
    }
}

void AxialCollider::FillAxis(ShapeDesc& shape, const Vector3& scale) const {
    shape.axis = m_Direction;
    // The modulo picks the two other axes: for direction 1 they are 2 and 0, so scale (3, 2, 1)
    // turns radius 0.5 into 1.5 and height 2 into 4.
    const float across = std::max(scale[(m_Direction + 1) % 3], scale[(m_Direction + 2) % 3]);
    shape.radius = std::abs(m_Radius) * across;
    shape.height = std::abs(m_Height) * scale[m_Direction];
}

} // namespace engine
