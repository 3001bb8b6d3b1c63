/*
 * Describes a box by its full local size, exposed as a field beside the shared collider ones, and
 * converts it to scaled half-extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(BoxCollider);

void BoxCollider::DescribeFields(ComponentFields<BoxCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Property("size", &BoxCollider::SetSize, &BoxCollider::Size);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (m_Size != size) {
        m_Size = size;
        ShapeChanged();
    }
}

void BoxCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Box;
    // Size (2, -4, 1) at scale (1, 1, 3) gives half-extents (1, 2, 1.5); a negative size counts as
    // positive.
    shape.halfExtents = glm::abs(m_Size) * scale * 0.5f;
}

} // namespace engine
