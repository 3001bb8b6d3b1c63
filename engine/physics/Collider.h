#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape on a scene object that physics tests for contacts. Under a Rigidbody (on the same object or an
// ancestor) it moves with that body as part of its compound shape; without one it is static. A trigger
// collider reports overlaps (OnTriggerEnter/Stay/Exit) instead of making contacts.
// The object's world scale applies to the shape. A solid collider under a body collides on the layer of the
// body's object (a body is one object to the backend); static and trigger colliders, and raycasts, use the
// layer of the collider's own object.
class Collider : public Component {
public:
    ~Collider() override;

    std::string_view TypeName() const override { return "Collider"; }

    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& Material() const { return m_Material; }
    void SetMaterial(const PhysicMaterial& material);
    float Friction() const { return m_Material.friction; }
    void SetFriction(float friction) { SetMaterial({friction, m_Material.bounciness}); }
    float Bounciness() const { return m_Material.bounciness; }
    void SetBounciness(float bounciness) { SetMaterial({m_Material.friction, bounciness}); }
    // Centre of the shape in the object's local space.
    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with, or nullptr when it is static or not in the world.
    Rigidbody* AttachedRigidbody() const;
    // Whether physics currently simulates this collider (enabled, active, in the world).
    bool IsInWorld() const { return m_World != nullptr; }

    // The shape with the given world scale applied, centred in the object's local frame (unrotated).
    ShapeDesc BuildShape(const Vector3& scale) const;

protected:
    Collider();
    // Fills the kind and dimensions of the shape, scale applied.
    virtual void FillShape(ShapeDesc& shape, const Vector3& scale) const = 0;
    // Tells physics that the shape changed; it is rebuilt before the next step.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactEvents;

    Vector3 m_Center{0, 0, 0};
    PhysicMaterial m_Material;
    bool m_IsTrigger = false;

    // Physics bookkeeping: where this collider lives in the world.
    PhysicsWorld* m_World = nullptr;
    static constexpr BodyId NO_ACTOR = static_cast<BodyId>(-1);
    // The backend object of its own (static or trigger), or NO_ACTOR while it is a shape of a body.
    BodyId m_Actor = NO_ACTOR;
    Rigidbody* m_Attached = nullptr;
    bool m_ShapeDirty = true;
    // Last placement relative to the attached body's object, and the world scale it was built with.
    Pose m_LocalPose;
    Vector3 m_BuiltScale{1, 1, 1};
};

} // namespace engine
