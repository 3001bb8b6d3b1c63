#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere collider of Radius around Center; the largest axis of the world scale scales the radius.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    static void DescribeFields(ComponentFields<SphereCollider>& fields);
    std::string_view TypeName() const override { return "SphereCollider"; }

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    void FillShape(ShapeDesc& shape, const Vector3& scale) const override;

private:
    float m_Radius = 0.5f;
};

} // namespace engine
