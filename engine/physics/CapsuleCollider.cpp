/*
 * Builds a capsule shape from the shared axial dimensions, with a lower limit on its height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/ColliderFields.h"

namespace engine {

UPRIGHT_COMPONENT(CapsuleCollider);

void CapsuleCollider::DescribeFields(ComponentFields<CapsuleCollider>& fields) {
    DescribeColliderFields(fields);
    DescribeAxialFields(fields);
}

void CapsuleCollider::FillShape(ShapeDesc& shape, const Vector3& scale) const {
    shape.kind = ShapeDesc::Kind::Capsule;
    // Must come before the limit below, which needs scaled values: radius 0.5 and height 2 at
    // scale (3, 1, 1) become 1.5 and 2, and the height is then raised to 3.
    FillAxis(shape, scale);
    // A capsule is never shorter than its two caps.
    shape.height = std::max(shape.height, 2.0f * shape.radius);
}

} // namespace engine
