#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(CapsuleCollider);

void CapsuleCollider::DescribeFields(ComponentFields<CapsuleCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Property("radius", &CapsuleCollider::SetRadius, &CapsuleCollider::Radius)
        .Property("height", &CapsuleCollider::SetHeight, &CapsuleCollider::Height)
        .Property("direction", &CapsuleCollider::SetDirection, &CapsuleCollider::Direction);
}

void CapsuleCollider::SetRadius(float radius) {
    if (m_Radius != radius) {
        m_Radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (m_Height != height) {
        m_Height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int direction) {
    direction = direction >= 0 && direction <= 2 ? direction : 1;
    if (m_Direction != direction) {
        m_Direction = direction;
        ShapeChanged();
    }
}

void CapsuleCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Capsule;
    shape.axis = m_Direction;
    const float across = std::max(scale[(m_Direction + 1) % 3], scale[(m_Direction + 2) % 3]);
    shape.radius = std::abs(m_Radius) * across;
    shape.height = std::abs(m_Height) * scale[m_Direction];
    // A capsule is never shorter than its two caps.
    shape.height = std::max(shape.height, 2.0f * shape.radius);
}

} // namespace engine
