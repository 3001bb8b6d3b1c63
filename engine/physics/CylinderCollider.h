#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder collider, Height long along Direction
// (0 = X, 1 = Y, 2 = Z), of Radius around it. The scale along Direction scales the height, the larger of
// the other two the radius.
class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    static void DescribeFields(ComponentFields<CylinderCollider>& fields);
    std::string_view TypeName() const override { return "CylinderCollider"; }

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    // Out-of-range values fall back to 1 (Y).
    void SetDirection(int direction);

protected:
    void FillShape(ShapeDesc& shape, const Vector3& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

} // namespace engine
