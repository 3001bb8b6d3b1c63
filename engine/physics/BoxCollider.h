#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box collider: Size in the object's local space around Center.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    static void DescribeFields(ComponentFields<BoxCollider>& fields);
    std::string_view TypeName() const override { return "BoxCollider"; }

    const Vector3& Size() const { return m_Size; }
    void SetSize(const Vector3& size);

protected:
    void FillShape(ShapeDesc& shape, const Vector3& scale) const override;

private:
    Vector3 m_Size{1, 1, 1};
};

} // namespace engine
