#pragma once
// Bullet behind IPhysicsBackend. Only the files of this folder see Bullet's types; the rest of the engine
// makes one through MakeBulletBackend.h.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/IPhysicsBackend.h"

namespace engine {

class BulletBackend final : public IPhysicsBackend {
public:
    BulletBackend();
    ~BulletBackend() override;

    void SetGravity(const Vector3& gravity) override;
    void Create(BodyId id, const PairInfo& info, const Pose& pose) override;
    void Destroy(BodyId id) override;
    void SetShapes(BodyId id, std::span<const ShapeDesc> shapes) override;
    void SetPairInfo(BodyId id, const PairInfo& info) override;
    void RefreshPairs(BodyId id) override;
    void SetPose(BodyId id, const Pose& pose) override;
    Pose GetPose(BodyId id) const override;
    void MoveKinematic(BodyId id, const Pose& pose, float step) override;
    void SetMass(BodyId id, float mass) override;
    void SetDamping(BodyId id, float linear, float angular) override;
    void SetGravityEnabled(BodyId id, bool enabled) override;
    void SetFactors(BodyId id, const Vector3& linear, const Vector3& angular) override;
    Vector3 GetLinearVelocity(BodyId id) const override;
    void SetLinearVelocity(BodyId id, const Vector3& velocity) override;
    Vector3 GetAngularVelocity(BodyId id) const override;
    void SetAngularVelocity(BodyId id, const Vector3& velocity) override;
    void AddForce(BodyId id, const Vector3& force) override;
    void AddTorque(BodyId id, const Vector3& torque) override;
    void ApplyTorqueImpulse(BodyId id, const Vector3& impulse) override;
    void RecomputeInertia(BodyId id) override;
    void SetInertiaRotation(BodyId id, const Quaternion& rotation) override;
    Vector3 GetInertiaTensor(BodyId id) const override;
    Quaternion GetInertiaRotation(BodyId id) const override;
    Vector3 GetCenterOfMass(BodyId id) const override;
    bool IsSleeping(BodyId id) const override;
    void Wake(BodyId id) override;
    void Sleep(BodyId id) override;
    void Step(float step) override;
    void CollectContacts(float skin, BackendContacts& out) const override;
    bool ContactsUnchanged(float skin) const override;
    std::optional<BackendRayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         const std::function<bool(BodyId, int)>& accept) const override;

    // Bullet's object for an id, for backend tests.
    const btRigidBody* NativeBody(BodyId id) const;

    // One simulated object: a Bullet body over a compound of the collider shapes. Its Bullet frame is the
    // principal frame (centre of mass, principal axes of inertia) placed in the scene object's frame.
    struct Body;

private:
    struct PairFilterCallback : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    Body& Get(BodyId id);
    const Body& Get(BodyId id) const;
    void AddToWorld(Body& body);
    void RemoveFromWorld(Body& body);
    // Wakes the bodies touching this one: a sleeping body never notices its support leave on its own.
    void WakeTouching(const Body& body);
    void ApplyMotion(Body& body);
    void ApplyMassProps(Body& body);
    void PlaceChildren(Body& body);
    void SetPrincipal(Body& body, const btTransform& principal);

    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    PairFilterCallback m_Filter;
    btVector3 m_Gravity{0, -9.81f, 0};
    std::vector<std::unique_ptr<Body>> m_Bodies;
    // Fast bodies of this step and where they started, for the sweep after it.
    std::vector<std::pair<Body*, btVector3>> m_Swept;
    // Set by whatever may change a manifold (an awake object in a step, a teleport, adding or removing an
    // object); cleared by CollectContacts.
    mutable bool m_ContactsStale = true;
    mutable float m_CollectedSkin = 0;
};

} // namespace engine
