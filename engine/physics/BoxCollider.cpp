#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    if (m_Size != size) {
        m_Size = size;
        ShapeChanged();
    }
}

void BoxCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Box;
    shape.halfExtents = glm::abs(m_Size) * scale * 0.5f;
}

} // namespace engine
