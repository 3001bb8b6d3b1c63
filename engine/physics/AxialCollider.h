#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"

namespace engine {

// What the colliders that lie along one axis (capsule, cylinder) share: Height long along Direction
// (0 = X, 1 = Y, 2 = Z), of Radius around it. The scale along Direction scales the height, the larger of the
// other two the radius.
class AxialCollider : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    // Out-of-range values fall back to 1 (Y).
    void SetDirection(int direction);

    // The template fields "radius", "height" and "direction" of a type derived from this one.
    template <typename C> static ComponentFields<C>& DescribeAxialFields(ComponentFields<C>& fields) {
        return fields.Property("radius", &AxialCollider::SetRadius, &AxialCollider::Radius)
            .Property("height", &AxialCollider::SetHeight, &AxialCollider::Height)
            .Property("direction", &AxialCollider::SetDirection, &AxialCollider::Direction);
    }

protected:
    AxialCollider() = default;
    // Sets the shape's axis, radius and height, scaled.
    void FillAxis(ShapeDesc& shape, const Vector3& scale) const;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

} // namespace engine
