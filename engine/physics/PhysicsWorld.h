#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The physics of one runtime: keeps its colliders and bodies in a backend (Bullet in the programs), steps it
// once per fixed step, writes the bodies' poses back to their transforms and calls the contact and trigger
// callbacks. Each step, in order: transforms changed outside physics are pushed into the world (teleports,
// moving parents, re-parenting, scale), colliders and bodies added or changed since are rebuilt, layer
// changes and the layer matrix are applied, queued forces and moves are applied, the backend steps, poses are
// written back, and contacts are reported. Callbacks run after the step, so they see the poses of that step.
// The backend steps exactly once per fixed step with its length: no substeps, no interpolation.
class PhysicsWorld final : public IRuntimeSystem {
public:
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};
    // Shapes closer than this count as touching (metres).
    static constexpr float CONTACT_SKIN = 0.01f;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << Layers::IGNORE_RAYCAST);

    // The current runtime's world, or nullptr when nothing has made one yet (the rule in RuntimeSystem.h).
    static PhysicsWorld* Current();
    // Makes the backend of a world that Ensure() makes. The program chooses it where it is put together
    // (engine/app; the test programs' support), so this module never names a backend.
    using BackendMaker = std::unique_ptr<IPhysicsBackend> (*)();
    static void SetBackendMaker(BackendMaker maker);

    // The current runtime's world, made over the backend maker's backend and registered with the runtime when
    // it has none (or made beforehand with Runtime::AddSystem(std::make_unique<PhysicsWorld>(backend))).
    // Throws std::logic_error when it must make one and no maker was set.
    static PhysicsWorld& Ensure();

    // A world over the given backend (not null).
    explicit PhysicsWorld(std::unique_ptr<IPhysicsBackend> backend);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const Vector3& Gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& gravity);

    // The nearest collider along a ray on the given layers. Trigger colliders count unless hitTriggers is
    // false. Poses are those of the last step, with transform changes since then applied.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                      bool hitTriggers = true);

    // The runtime's fixed step: simulates exactly one step of the given length.
    void OnFixedStep(float step) override { Simulate(step); }
    void Simulate(float step);
    // Pushes pending transform and collider changes into the backend now (queries call it).
    void FlushChanges();

    // Where the last step's time went: all of it (contact callbacks included), and the part inside the
    // backend's own step.
    struct StepStats {
        double totalSeconds = 0;
        double backendSeconds = 0;
        // Since the world was made: steps simulated and the seconds spent inside the backend's step.
        std::uint64_t steps = 0;
        double backendSecondsSum = 0;
    };
    const StepStats& LastStepStats() const { return m_Stats; }
    // Objects in the backend: one per body, one per static or trigger collider.
    std::size_t ActorCount() const { return m_Actors.size() - m_FreeActors.size(); }
    // Touching or overlapping collider pairs after the last step.
    std::size_t ContactPairCount() const { return m_Events.PairCount(); }
    IPhysicsBackend& Backend() { return *m_Backend; }

    // Registration, called by the components as they are enabled, changed and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    // The body a collider moves with: the nearest Rigidbody in the world on its object or an ancestor.
    Rigidbody* FindBodyFor(const Collider& collider) const;
    // Whether colliders or bodies were added, removed or changed since the last rebuild.
    bool HasPendingChanges() const { return m_Dirty; }

private:
    // One object in the backend: a body with its solid colliders as shapes, or a lone collider.
    struct Actor {
        bool used = false;
        Rigidbody* body = nullptr;
        Collider* collider = nullptr;
        std::vector<Collider*> shapes;
        std::vector<Collider*> riders;
        std::vector<Collider*> nextShapes;
        std::vector<Collider*> nextRiders;
        PairInfo info;
    };

    BodyId NewActor();
    void FreeActor(BodyId id);
    Collider* ColliderAt(BodyId id, int child) const;
    PairInfo InfoFor(const Collider& collider, const Rigidbody* body) const;
    void SyncTransforms();
    void Rebuild();
    void RebuildShapes(BodyId id, Actor& actor);
    void SyncLayers();
    // Returns whether some body's velocity before the step differs from the last step's.
    bool ApplyCommands(float step);
    void PlaceRiders();
    void WriteBack();
    void CollectEvents(bool settled);

    std::unique_ptr<IPhysicsBackend> m_Backend;
    Vector3 m_Gravity = DEFAULT_GRAVITY;
    std::vector<Actor> m_Actors;
    std::vector<BodyId> m_FreeActors;
    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    bool m_Dirty = false;
    std::array<std::uint32_t, Layers::COUNT> m_Matrix{};
    std::uint32_t m_KnownLayers = 0;
    BackendContacts m_Contacts;
    ContactEvents m_Events;
    StepStats m_Stats;
    // What SyncLayers last saw: object layer changes, matrix changes, actor changes.
    struct LayerStamp {
        std::uint64_t objects = ~0ull;
        std::uint64_t matrix = ~0ull;
        std::uint64_t actors = ~0ull;
        friend bool operator==(const LayerStamp&, const LayerStamp&) = default;
    };
    LayerStamp m_LayerStamp;
    std::uint64_t m_ActorChanges = 0;
    std::vector<Transform*> m_ChangedScratch;
    // Transform::Changes() when SyncTransforms last looked: until it moves on, no transform has changed.
    std::uint64_t m_TransformStamp = ~0ull;
    // Transform::ParentChanges() when Rebuild last homed every collider on its body.
    std::uint64_t m_HomedParents = ~0ull;
    // Rebuild or SyncLayers changed something since the last contact collection.
    bool m_Restructured = true;
};

} // namespace engine
