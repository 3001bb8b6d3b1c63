#pragma once
#include <optional>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;

// A body that physics moves: the colliders on its object and on descendants (without a body of their own)
// form its shape. Dynamic bodies fall and collide; kinematic ones move only when told to, carrying what
// stands on them. Setting the object's transform teleports the body before the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    static void DescribeFields(ComponentFields<Rigidbody>& fields);
    std::string_view TypeName() const override { return "Rigidbody"; }

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    // Linear drag: each step the velocity is divided by (1 + drag × step).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    // Whether the world's gravity acts on the body.
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Linear velocity of the centre of mass, world space. A kinematic body reports the speed of its moves.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // The angular speed is clamped to this after every step (radians per second).
    float MaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Pushes the body in the next step (see ForceMode for the units).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force at the centre of mass plus the torque about it.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // Moves the body to a world position (rotation) within the next step. A kinematic body travels there
    // with the matching velocity, so bodies resting on it ride along; a dynamic body is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The body's world position and rotation; setting them teleports the body (same as setting the
    // transform).
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    // Diagonal of the inertia tensor about the principal axes (kg m²).
    Vector3 InertiaTensor() const;
    // Rotation of the principal axes in the object's local frame.
    Quaternion InertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternion& rotation);
    void ResetInertiaTensorRotation() { SetInertiaTensorRotation(Quaternion(1, 0, 0, 0)); }
    // Recomputes centre of mass, principal axes and inertia from the colliders.
    void ResetInertiaTensor();
    // Centre of mass in the object's local frame, and in world space.
    Vector3 CenterOfMass() const;
    Vector3 WorldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    // Stops the body and lets it sleep until something wakes it.
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactEvents;

    bool HasBody() const { return m_World != nullptr && m_Actor != NO_ACTOR; }
    IPhysicsBackend& Backend() const;
    void PushSettings();
    void PushFactors();
    // World-space inertia tensor applied to a vector.
    Vector3 ApplyInertia(const Vector3& vector) const;

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    float m_MaxAngularVelocity = 7.0f;
    // Velocities kept while the body is out of the world.
    Vector3 m_Velocity{0, 0, 0};
    Vector3 m_AngularVelocity{0, 0, 0};

    // Physics bookkeeping.
    static constexpr BodyId NO_ACTOR = static_cast<BodyId>(-1);
    PhysicsWorld* m_World = nullptr;
    BodyId m_Actor = NO_ACTOR;
    Vector3 m_Force{0, 0, 0};
    Vector3 m_Torque{0, 0, 0};
    Vector3 m_VelocityChange{0, 0, 0};
    Vector3 m_TorqueImpulse{0, 0, 0};
    Vector3 m_AngularVelocityChange{0, 0, 0};
    std::optional<Vector3> m_MovePosition;
    std::optional<Quaternion> m_MoveRotation;
    bool m_MovedThisStep = false;
    Vector3 m_KinematicVelocity{0, 0, 0};
    Vector3 m_PreStepVelocity{0, 0, 0};
};

} // namespace engine
