#pragma once
// The template fields every collider type shares: "isTrigger", "center", "friction", "bounciness".
#include "engine/assets/ComponentFields.h"
#include "engine/physics/Collider.h"

namespace engine {

template <typename C> ComponentFields<C>& DescribeColliderFields(ComponentFields<C>& fields) {
    return fields.Property("isTrigger", &Collider::SetIsTrigger, &Collider::IsTrigger)
        .Property("center", &Collider::SetCenter, &Collider::Center)
        .Property("friction", &Collider::SetFriction, &Collider::Friction)
        .Property("bounciness", &Collider::SetBounciness, &Collider::Bounciness);
}

} // namespace engine
