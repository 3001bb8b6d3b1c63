#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

// Id of one simulated object in a backend, chosen by the world (small integers, reused after release).
using BodyId = std::uint32_t;

// A pose in world space: position of the scene object's origin and its rotation.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

// One point of a touching pair, seen from side a.
struct BackendContactPoint {
    Vector3 point{0, 0, 0};
    // Points from b toward a.
    Vector3 normal{0, 1, 0};
    float separation = 0;
};

// A pair of shapes that touch after a step: shape index childA of a against childB of b, with its points
// in points[firstPoint, firstPoint + pointCount).
struct BackendContact {
    BodyId a = 0;
    int childA = 0;
    BodyId b = 0;
    int childB = 0;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    // Neither side took part in the step (both asleep, or asleep against static): the library left the
    // points as they were, so a pair resting at two collections in a row reports the same points twice.
    bool resting = false;
};

struct BackendContacts {
    std::vector<BackendContact> pairs;
    std::vector<BackendContactPoint> points;
    void Clear() {
        pairs.clear();
        points.clear();
    }
};

struct BackendRayHit {
    BodyId body = 0;
    int child = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
};

// The simulation behind PhysicsWorld, as a list of operations on object ids (the shape of a physics
// server): the world keeps components and events, the backend keeps the library's objects.
// Every object is a body of one or more shapes; a static or trigger collider is a body of one shape.
class IPhysicsBackend {
public:
    virtual ~IPhysicsBackend() = default;

    virtual void SetGravity(const Vector3& gravity) = 0;

    // Creates an object with no shapes yet. Kinematic and dynamic objects are bodies with velocities.
    virtual void Create(BodyId id, const PairInfo& info, const Pose& pose) = 0;
    virtual void Destroy(BodyId id) = 0;
    // Replaces the object's shapes (index = child index in contacts) and recomputes mass properties.
    virtual void SetShapes(BodyId id, std::span<const ShapeDesc> shapes) = 0;
    // Changes motion, trigger, layer or group; existing pairs are dropped and found again by the new rules.
    virtual void SetPairInfo(BodyId id, const PairInfo& info) = 0;
    // Drops the object's pairs so that the pair rules are applied again (after a layer matrix change).
    virtual void RefreshPairs(BodyId id) = 0;

    // Teleports (no velocity results from the move).
    virtual void SetPose(BodyId id, const Pose& pose) = 0;
    virtual Pose GetPose(BodyId id) const = 0;
    // Kinematic objects: reach pose during the next step, moving with the velocity that takes.
    virtual void MoveKinematic(BodyId id, const Pose& pose, float step) = 0;

    virtual void SetMass(BodyId id, float mass) = 0;
    // Per-step velocity factors for linear and angular damping, each in [0, 1].
    virtual void SetDamping(BodyId id, float linear, float angular) = 0;
    virtual void SetGravityEnabled(BodyId id, bool enabled) = 0;
    // 1 keeps motion along (or about) a world axis, 0 freezes it.
    virtual void SetFactors(BodyId id, const Vector3& linear, const Vector3& angular) = 0;

    virtual Vector3 GetLinearVelocity(BodyId id) const = 0;
    virtual void SetLinearVelocity(BodyId id, const Vector3& velocity) = 0;
    virtual Vector3 GetAngularVelocity(BodyId id) const = 0;
    virtual void SetAngularVelocity(BodyId id, const Vector3& velocity) = 0;
    // Force and torque integrated over the next step, then cleared.
    virtual void AddForce(BodyId id, const Vector3& force) = 0;
    virtual void AddTorque(BodyId id, const Vector3& torque) = 0;
    // Changes the angular velocity at once by the inverse inertia times impulse.
    virtual void ApplyTorqueImpulse(BodyId id, const Vector3& impulse) = 0;

    // Centre of mass and inertia from the shapes (volume-weighted), principal axes found anew.
    virtual void RecomputeInertia(BodyId id) = 0;
    // Turns the principal axes of inertia to the given rotation in the object's frame.
    virtual void SetInertiaRotation(BodyId id, const Quaternion& rotation) = 0;
    virtual Vector3 GetInertiaTensor(BodyId id) const = 0;
    virtual Quaternion GetInertiaRotation(BodyId id) const = 0;
    // In the object's frame.
    virtual Vector3 GetCenterOfMass(BodyId id) const = 0;

    virtual bool IsSleeping(BodyId id) const = 0;
    virtual void Wake(BodyId id) = 0;
    virtual void Sleep(BodyId id) = 0;

    // One simulation step of exactly step seconds.
    virtual void Step(float step) = 0;
    // Pairs whose shapes touch (within skin) after the last step.
    virtual void CollectContacts(float skin, BackendContacts& out) const = 0;
    // Whether CollectContacts would report exactly what it did last time, with the same skin: nothing was
    // simulated (every object asleep through the steps since) and nothing was posed, added or removed.
    // A backend that cannot tell says false.
    virtual bool ContactsUnchanged(float) const { return false; }
    // The nearest shape along the ray that accept() lets through.
    virtual std::optional<BackendRayHit> Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance,
                                                 const std::function<bool(BodyId, int)>& accept) const = 0;
};

} // namespace engine
