#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

// A cylinder collider, Height long along Direction (see AxialCollider).
class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() = default;
    static void DescribeFields(ComponentFields<CylinderCollider>& fields);
    std::string_view TypeName() const override { return "CylinderCollider"; }

protected:
    void FillShape(ShapeDesc& shape, const Vector3& scale) const override;
};

} // namespace engine
