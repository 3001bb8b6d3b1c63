/*
 * Ties a collider component to the physics world: enabling adds it, disabling or destruction takes
 * it out, and a setter that changes a value marks the shape dirty and notifies the world if there
 * is one. BuildShape fills in the common parts, then leaves kind and dimensions to the derived
 * class's FillShape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() {
    SetWantsFrameHooks(false);
}

Collider::~Collider() {
    if (m_World != nullptr) {
        m_World->RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_IsTrigger != trigger) {
        m_IsTrigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    if (!(m_Material == material)) {
        m_Material = material;
        ShapeChanged();
    }
}

void Collider::SetCenter(const Vector3& center) {
    if (m_Center != center) {
        m_Center = center;
        ShapeChanged();
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (m_World == nullptr) {
        return nullptr;
    }
    // The home found at the last rebuild holds unless bodies, colliders or the hierarchy changed since.
    return m_World->HasPendingChanges() || GetTransform().HasChanged() ? m_World->FindBodyFor(*this)
                                                                       : m_Attached;
}

ShapeDesc Collider::BuildShape(const Vector3& scale) const {
    ShapeDesc shape;
    // The centre takes the signed scale so that mirroring moves it, while FillShape gets absolute
    // values to keep dimensions positive: at scale (-2, 1, 1) a centre x of 1 becomes -2, yet a
    // box of size 1 gets half-extent 1 along x.
    shape.position = m_Center * scale;
    shape.material = m_Material;
    FillShape(shape, glm::abs(scale));
    return shape;
}

void Collider::ShapeChanged() {
    m_ShapeDirty = true;
    if (m_World != nullptr) {
        m_World->ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Ensure().AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_World != nullptr) {
        m_World->RemoveCollider(*this);
    }
}

} // namespace engine
