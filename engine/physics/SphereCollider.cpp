#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (m_Radius != radius) {
        m_Radius = radius;
        ShapeChanged();
    }
}

void SphereCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Sphere;
    shape.radius = std::abs(m_Radius) * std::max({scale.x, scale.y, scale.z});
}

} // namespace engine
