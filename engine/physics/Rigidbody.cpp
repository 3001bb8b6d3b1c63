/*
 * Holds the settings, velocities and queued pushes of one body and mirrors them into its backend
 * object while it has one. Setters store the value first and forward it only when HasBody() holds,
 * so a body outside the world can be configured and PushSettings can send the lot later. Forces,
 * torques and moves take another path: they only collect in members, for the world to use in its
 * next step. Position and rotation go through the transform. Mass properties are read from the
 * backend after pending collider changes are flushed.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyConstraintsCodec.h"

namespace engine {
namespace {

// Bullet damps by v *= (1 - d)^step; this d makes one fixed step divide the velocity by (1 + drag × step).
float DampingFactor(float drag) {
    if (drag <= 0) {
        return 0;
    }
    const float step = Time::FIXED_DELTA_TIME;
    // Solves (1 - d)^step = 1 / (1 + drag × step) for d. With a step of 0.02 and drag 5, 1.1^-50
    // is about 0.0085, so d is about 0.9915, and damping over one step gives back 1 / 1.1.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// Per-axis motion factors: 0 on a frozen axis, 1 on a free one.
Vector3 Keep(bool frozenX, bool frozenY, bool frozenZ) {
    return {frozenX ? 0.0f : 1.0f, frozenY ? 0.0f : 1.0f, frozenZ ? 0.0f : 1.0f};
}

} // namespace

UPRIGHT_COMPONENT(Rigidbody);

void Rigidbody::DescribeFields(ComponentFields<Rigidbody>& fields) {
    fields.Property("mass", &Rigidbody::SetMass, &Rigidbody::Mass)
        .Property("drag", &Rigidbody::SetDrag, &Rigidbody::Drag)
        .Property("angularDrag", &Rigidbody::SetAngularDrag, &Rigidbody::AngularDrag)
        .Property("useGravity", &Rigidbody::SetUseGravity, &Rigidbody::UseGravity)
        .Property("isKinematic", &Rigidbody::SetIsKinematic, &Rigidbody::IsKinematic)
        .Property("constraints", &Rigidbody::SetConstraints, &Rigidbody::Constraints)
        .Property("maxAngularVelocity", &Rigidbody::SetMaxAngularVelocity, &Rigidbody::MaxAngularVelocity);
}

Rigidbody::Rigidbody() {
    SetWantsFrameHooks(false);
}

Rigidbody::~Rigidbody() {
    // The world keeps raw pointers to its bodies, so one that is still registered must leave
    // before it is destroyed.
    if (m_World != nullptr) {
        m_World->RemoveBody(*this);
    }
}

// Dereferences m_World unchecked: call it only once HasBody() is known to hold.
IPhysicsBackend& Rigidbody::Backend() const {
    return m_World->Backend();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Ensure().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (m_World != nullptr) {
        m_World->RemoveBody(*this);
    }
}

// Sends the stored members, velocities included, overwriting what the backend holds. Any live
// velocity worth keeping must be copied into the members beforehand.
void Rigidbody::PushSettings() {
    IPhysicsBackend& backend = Backend();
    backend.SetMass(m_Actor, m_Mass);
    backend.SetDamping(m_Actor, DampingFactor(m_Drag), DampingFactor(m_AngularDrag));
    backend.SetGravityEnabled(m_Actor, m_UseGravity);
    PushFactors();
    backend.SetLinearVelocity(m_Actor, m_Velocity);
    backend.SetAngularVelocity(m_Actor, m_AngularVelocity);
}

void Rigidbody::PushFactors() {
    using C = RigidbodyConstraints;
    const C c = m_Constraints;
    Backend().SetFactors(m_Actor,
                         Keep(HasConstraint(c, C::FreezePositionX), HasConstraint(c, C::FreezePositionY),
                              HasConstraint(c, C::FreezePositionZ)),
                         Keep(HasConstraint(c, C::FreezeRotationX), HasConstraint(c, C::FreezeRotationY),
                              HasConstraint(c, C::FreezeRotationZ)));
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero, because AddForce divides impulses by it.
    m_Mass = std::max(mass, 1e-7f);
    if (HasBody()) {
        Backend().SetMass(m_Actor, m_Mass);
    }
}

void Rigidbody::SetDrag(float drag) {
    m_Drag = std::max(drag, 0.0f);
    if (HasBody()) {
        Backend().SetDamping(m_Actor, DampingFactor(m_Drag), DampingFactor(m_AngularDrag));
    }
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(drag, 0.0f);
    if (HasBody()) {
        Backend().SetDamping(m_Actor, DampingFactor(m_Drag), DampingFactor(m_AngularDrag));
    }
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    if (HasBody()) {
        Backend().SetGravityEnabled(m_Actor, use);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_IsKinematic == kinematic) {
        return;
    }
    // Save the live velocities before the switch; PushSettings restores them when the body turns
    // dynamic again.
    if (HasBody() && kinematic) {
        m_Velocity = Backend().GetLinearVelocity(m_Actor);
        m_AngularVelocity = Backend().GetAngularVelocity(m_Actor);
    }
    m_IsKinematic = kinematic;
    // Clears the speed of earlier moves, so Velocity() doesn't report a stale one after the
    // switch.
    m_KinematicVelocity = Vector3(0);
    if (HasBody()) {
        m_World->BodyChanged(*this);
        if (!kinematic) {
            PushSettings();
        }
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_Constraints = constraints;
    if (HasBody()) {
        PushFactors();
    }
}

Vector3 Rigidbody::Velocity() const {
    if (m_IsKinematic) {
        return m_KinematicVelocity;
    }
    return HasBody() ? Backend().GetLinearVelocity(m_Actor) : m_Velocity;
}

// On a kinematic body this doesn't change what Velocity() returns; the stored value is sent when
// the body becomes dynamic.
void Rigidbody::SetVelocity(const Vector3& velocity) {
    m_Velocity = velocity;
    if (HasBody()) {
        Backend().SetLinearVelocity(m_Actor, velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    // For a kinematic body the backend holds the spin of its last move.
    return HasBody() ? Backend().GetAngularVelocity(m_Actor) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    m_AngularVelocity = velocity;
    const float speed = glm::length(velocity);
    if (speed > m_MaxAngularVelocity && speed > 0) {
        // Scales the length and keeps the axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
        m_AngularVelocity = velocity * (m_MaxAngularVelocity / speed);
    }
    if (HasBody()) {
        Backend().SetAngularVelocity(m_Actor, m_AngularVelocity);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    m_MaxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

// Reduces four modes to two sums, a force and a velocity change, using the mass at the time of the
// call. At mass 2, an Acceleration of 3 adds a force of 6 and an Impulse of 10 adds a velocity
// change of 5.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        m_Force += force;
        break;
    case ForceMode::Acceleration:
        m_Force += force * m_Mass;
        break;
    case ForceMode::Impulse:
        m_VelocityChange += force / m_Mass;
        break;
    case ForceMode::VelocityChange:
        m_VelocityChange += force;
        break;
    }
}

// Rotates the vector into the principal axes, where the tensor is diagonal and a per-component
// product suffices, then rotates it back.
Vector3 Rigidbody::ApplyInertia(const Vector3& vector) const {
    const Quaternion axes = GetTransform().Rotation() * InertiaTensorRotation();
    const Vector3 local = glm::inverse(axes) * vector;
    return axes * (InertiaTensor() * local);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        m_Torque += torque;
        break;
    case ForceMode::Acceleration:
        m_Torque += ApplyInertia(torque);
        break;
    case ForceMode::Impulse:
        // Kept as an impulse in its own sum, not converted to a velocity change as AddForce does.
        m_TorqueImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        m_AngularVelocityChange += torque;
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: a force of (0, 10, 0) applied 2 along x from it
    // gives a torque of (0, 0, 20).
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A later call before the step replaces the target; moves don't add up.
    m_MovePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_MoveRotation = glm::normalize(rotation);
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
}

Vector3 Rigidbody::InertiaTensor() const {
    if (!HasBody()) {
        // Without a body, stands in with the inertia of a solid unit cube: m × (1 + 1) / 12 = m /
        // 6.
        return Vector3(m_Mass / 6.0f);
    }
    // Collider changes wait for a rebuild, so without this flush the answer could describe the old
    // shape.
    m_World->FlushChanges();
    return Backend().GetInertiaTensor(m_Actor);
}

Quaternion Rigidbody::InertiaTensorRotation() const {
    if (!HasBody()) {
        return Quaternion(1, 0, 0, 0);
    }
    m_World->FlushChanges();
    return Backend().GetInertiaRotation(m_Actor);
}

// The rotation lives only in the backend: without a body the call does nothing, and PushSettings
// doesn't resend it.
void Rigidbody::SetInertiaTensorRotation(const Quaternion& rotation) {
    if (HasBody()) {
        m_World->FlushChanges();
        Backend().SetInertiaRotation(m_Actor, rotation);
    }
}

void Rigidbody::ResetInertiaTensor() {
    if (HasBody()) {
        m_World->FlushChanges();
        Backend().RecomputeInertia(m_Actor);
    }
}

Vector3 Rigidbody::CenterOfMass() const {
    if (!HasBody()) {
        return Vector3(0);
    }
    m_World->FlushChanges();
    return Backend().GetCenterOfMass(m_Actor);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // The local centre is rotated but not scaled by the transform.
    return Position() + Rotation() * CenterOfMass();
}

bool Rigidbody::IsSleeping() const {
    return HasBody() && Backend().IsSleeping(m_Actor);
}

void Rigidbody::WakeUp() {
    if (HasBody()) {
        Backend().Wake(m_Actor);
    }
}

void Rigidbody::Sleep() {
    // Drops queued pushes, which the next step would otherwise apply to the resting body. Queued
    // moves stay.
    m_Force = m_Torque = m_VelocityChange = m_TorqueImpulse = m_AngularVelocityChange = Vector3(0);
    if (HasBody()) {
        Backend().Sleep(m_Actor);
    }
}

} // namespace engine
