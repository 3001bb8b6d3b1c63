#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule collider: a cylinder with half-sphere caps, Height long (caps included) along Direction
// (see AxialCollider).
class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() = default;
    static void DescribeFields(ComponentFields<CapsuleCollider>& fields);
    std::string_view TypeName() const override { return "CapsuleCollider"; }

protected:
    void FillShape(ShapeDesc& shape, const Vector3& scale) const override;
};

} // namespace engine
