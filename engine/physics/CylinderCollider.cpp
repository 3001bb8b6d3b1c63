/*
 * Builds a cylinder's shape by setting the kind here and leaving the axis part to FillAxis; its
 * fields are described by two shared helpers.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(CylinderCollider);

void CylinderCollider::DescribeFields(ComponentFields<CylinderCollider>& fields) {
    DescribeColliderFields(fields);
    DescribeAxialFields(fields);
}

void CylinderCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Cylinder;
    FillAxis(shape, scale);
}

} // namespace engine
