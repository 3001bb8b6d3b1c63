/*
 * Describes a sphere collider's fields to the template system and turns its radius into a
 * world-scaled ShapeDesc.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(SphereCollider);

void SphereCollider::DescribeFields(ComponentFields<SphereCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Property("radius", &SphereCollider::SetRadius, &SphereCollider::Radius);
}

void SphereCollider::SetRadius(float radius) {
    // Setting the current value again does not trigger ShapeChanged.
    if (m_Radius != radius) {
        m_Radius = radius;
        ShapeChanged();
    }
}

void SphereCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Sphere;
    // Radius 0.5 under scale (1, 3, 2) becomes 1.5.
    shape.radius = std::abs(m_Radius) * std::max({scale.x, scale.y, scale.z});
}

} // namespace engine
