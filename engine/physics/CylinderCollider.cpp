#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(CylinderCollider);

void CylinderCollider::DescribeFields(ComponentFields<CylinderCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Property("radius", &CylinderCollider::SetRadius, &CylinderCollider::Radius)
        .Property("height", &CylinderCollider::SetHeight, &CylinderCollider::Height)
        .Property("direction", &CylinderCollider::SetDirection, &CylinderCollider::Direction);
}

void CylinderCollider::SetRadius(float radius) {
    if (m_Radius != radius) {
        m_Radius = radius;
        ShapeChanged();
    }
}

void CylinderCollider::SetHeight(float height) {
    if (m_Height != height) {
        m_Height = height;
        ShapeChanged();
    }
}

void CylinderCollider::SetDirection(int direction) {
    direction = direction >= 0 && direction <= 2 ? direction : 1;
    if (m_Direction != direction) {
        m_Direction = direction;
        ShapeChanged();
    }
}

void CylinderCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Cylinder;
    shape.axis = m_Direction;
    const float across = std::max(scale[(m_Direction + 1) % 3], scale[(m_Direction + 2) % 3]);
    shape.radius = std::abs(m_Radius) * across;
    shape.height = std::abs(m_Height) * scale[m_Direction];
}

} // namespace engine
