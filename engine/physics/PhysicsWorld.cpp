/*
 * Keeps a physics backend's objects in step with the scene's colliders and rigid bodies, steps the
 * simulation, and turns the results into transforms and contact events. A body gets its backend
 * object on registration; a collider waits for Rebuild, which makes it a shape of its body or an
 * object of its own. m_Actors, indexed by BodyId, joins the two sides, and ColliderAt maps a
 * backend id and child index back to a collider. In Simulate, scene changes go in first, then
 * queued commands, then the step; poses come back and callbacks run last.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Scale is left out because a backend pose has none: it is built into the shapes instead
// (m_BuiltScale).
Pose WorldPose(const Transform& transform) {
    return {transform.Position(), transform.Rotation()};
}

// Placement of transform in the frame of the body's object (unscaled, as the backend's shapes are). Built
// from the local transforms between them, so it does not drift with the distance from the world origin.
Pose RelativePose(const Transform& body, const Transform& transform) {
    // A transform outside the body's hierarchy has no chain of local transforms to walk, so its
    // placement comes from the two world poses.
    if (!transform.IsChildOf(body)) {
        const Quaternion inverse = glm::inverse(body.Rotation());
        return {inverse * (transform.Position() - body.Position()),
                glm::normalize(inverse * transform.Rotation())};
    }
    Vector3 position(0);
    Quaternion rotation(1, 0, 0, 0);
    // Climbs from the collider to the body, putting each parent's scale, rotation and offset
    // around the result so far. Unrotated example: a collider at (1,0,0) under a node at (0,1,0)
    // with scale 2 gives (1,0,0), then (0,1,0) + (2,0,0) = (2,1,0).
    for (const Transform* node = &transform; node != &body; node = node->Parent()) {
        position = node->LocalPosition() + node->LocalRotation() * (node->LocalScale() * position);
        rotation = node->LocalRotation() * rotation;
    }
    // The loop stops before the body's own node, so the body's world scale is applied here:
    // (2,1,0) under a scale of 3 becomes (6,3,0).
    return {body.LossyScale() * position, glm::normalize(rotation)};
}

// Tolerates rounding, so that a collider merely carried along by its body does not count as moved.
// The dot product is taken absolute because q and -q are the same rotation; the limit lets through
// a turn of about 0.0028 radians.
bool SamePose(const Pose& a, const Pose& b) {
    constexpr float POSITION = 1e-5f;
    constexpr float ROTATION = 1e-6f;
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vector3(POSITION))) &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - ROTATION;
}

bool SameInfo(const PairInfo& a, const PairInfo& b) {
    return a.motion == b.motion && a.trigger == b.trigger && a.layer == b.layer && a.bodyGroup == b.bodyGroup;
}

// Shared by all worlds; while it is null, Ensure can return an existing world but cannot make one.
PhysicsWorld::BackendMaker g_BackendMaker = nullptr;

// Clamping keeps the result usable as a bit position in the layer masks and as an index into
// m_Matrix: layer -3 counts as 0.
int LayerOf(const GameObject& object) {
    return std::clamp(object.Layer(), 0, Layers::COUNT - 1);
}

} // namespace

void PhysicsWorld::SetBackendMaker(BackendMaker maker) {
    g_BackendMaker = maker;
}

// Returns the current world or makes one, which the runtime then owns as a system. Throws
// std::logic_error when there is neither a world nor a backend maker.
PhysicsWorld& PhysicsWorld::Ensure() {
    if (PhysicsWorld* world = Current()) {
        return *world;
    }
    if (g_BackendMaker == nullptr) {
        throw std::logic_error(
            "PhysicsWorld: a body or collider needs a world, and no physics backend was chosen "
            "(PhysicsWorld::SetBackendMaker)");
    }
    return static_cast<PhysicsWorld&>(
        Runtime::Current().AddSystem(std::make_unique<PhysicsWorld>(g_BackendMaker())));
}

PhysicsWorld* PhysicsWorld::Current() {
    return Runtime::CurrentSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(std::unique_ptr<IPhysicsBackend> backend) : m_Backend(std::move(backend)) {
    RegisterPhysicsComponents();
    // The backend learns the initial gravity here; later changes reach it through SetGravity.
    m_Backend->SetGravity(m_Gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (a world made by hand) forget it rather than call into it.
    Component::ListenersChanged();
    for (Collider* collider : m_Colliders) {
        collider->m_World = nullptr;
        collider->m_Actor = Collider::NO_ACTOR;
        collider->m_Attached = nullptr;
    }
    for (Rigidbody* body : m_Bodies) {
        body->m_World = nullptr;
        body->m_Actor = Rigidbody::NO_ACTOR;
    }
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_Gravity = gravity;
    m_Backend->SetGravity(gravity);
}

// Hands out the most recently freed id, or grows m_Actors by one, so an id is also an index into
// m_Actors. Growth may move the entries: take references to an Actor after this call, not before
// it.
BodyId PhysicsWorld::NewActor() {
    BodyId id;
    if (!m_FreeActors.empty()) {
        id = m_FreeActors.back();
        m_FreeActors.pop_back();
    } else {
        id = static_cast<BodyId>(m_Actors.size());
        m_Actors.emplace_back();
    }
    m_Actors[id] = Actor{};
    m_Actors[id].used = true;
    // Counts changes rather than actors, since freeing one id and reusing it would leave the
    // number of actors the same. SyncLayers compares this counter to decide whether to look again.
    ++m_ActorChanges;
    return id;
}

// The backend object goes before its id returns to the free list, so the next Create with that id
// finds it vacant. Resetting the entry clears used, which makes ColliderAt answer nullptr for the
// id.
void PhysicsWorld::FreeActor(BodyId id) {
    m_Backend->Destroy(id);
    m_Actors[id] = Actor{};
    m_FreeActors.push_back(id);
    ++m_ActorChanges;
}

// ---- registration

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding twice does nothing, which keeps m_Colliders free of duplicates.
    if (collider.m_World == this) {
        return;
    }
    collider.m_World = this;
    collider.m_Actor = Collider::NO_ACTOR;
    collider.m_Attached = nullptr;
    collider.m_ShapeDirty = true;
    m_Colliders.push_back(&collider);
    // No backend object is made yet: whether the collider needs one depends on its body, which
    // Rebuild looks up.
    m_Dirty = true;
    Component::ListenersChanged();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_World != this) {
        return;
    }
    std::erase(m_Colliders, &collider);
    // A solid collider under a body has no object of its own to free; its shape goes when the
    // body's shapes are rebuilt.
    if (collider.m_Actor != Collider::NO_ACTOR) {
        FreeActor(collider.m_Actor);
    }
    // Its body keeps a hole until the next rebuild, so contacts never reach a departed collider.
    for (Actor& actor : m_Actors) {
        // Nulled rather than erased, because contacts name a shape by its index: removing B from
        // [A, B, C] leaves [A, null, C], and child 2 is still C. The hole also makes the list
        // differ from the next one, so Rebuild replaces the shapes.
        std::replace(actor.shapes.begin(), actor.shapes.end(), &collider, static_cast<Collider*>(nullptr));
        // Riders are not looked up by index, so they can be erased. One left behind would have
        // PlaceRiders pose an object that no longer exists.
        std::erase(actor.riders, &collider);
        std::erase(actor.nextShapes, &collider);
        std::erase(actor.nextRiders, &collider);
    }
    collider.m_World = nullptr;
    collider.m_Actor = Collider::NO_ACTOR;
    collider.m_Attached = nullptr;
    m_Dirty = true;
    Component::ListenersChanged();
}

// The argument is not needed: Rebuild visits all registered colliders and reads each one's
// m_ShapeDirty.
void PhysicsWorld::ColliderChanged(Collider&) {
    m_Dirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.m_World == this) {
        return;
    }
    const BodyId id = NewActor();
    Actor& actor = m_Actors[id];
    actor.body = &body;
    // The group is the id plus one because 0 means no body: actor 0 gets group 1. InfoFor uses the
    // same formula, so a body's triggers share its group and never pair with its shapes.
    actor.info = {body.IsKinematic() ? PairInfo::Motion::Kinematic : PairInfo::Motion::Dynamic, false,
                  LayerOf(body.GetGameObject()), id + 1};
    m_Backend->Create(id, actor.info, WorldPose(body.GetTransform()));
    body.m_World = this;
    body.m_Actor = id;
    // Runs once the backend object exists and the body carries its world and id.
    body.PushSettings();
    // Create has just taken this pose; a flag left set would make SyncTransforms teleport the body
    // to it again.
    body.GetTransform().ClearChanged();
    m_Bodies.push_back(&body);
    m_Dirty = true;
    Component::ListenersChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.m_World != this) {
        return;
    }
    const BodyId id = body.m_Actor;
    // Velocities live in the backend while the body is simulated, so they are copied back before
    // FreeActor destroys the object.
    if (!body.IsKinematic()) {
        body.m_Velocity = m_Backend->GetLinearVelocity(id);
        body.m_AngularVelocity = m_Backend->GetAngularVelocity(id);
    }
    // Leaves no collider pointing at the departed body. The dirty shape makes Rebuild build it
    // again in the frame of whatever it belongs to next.
    for (Collider* collider : m_Colliders) {
        if (collider->m_Attached == &body) {
            collider->m_Attached = nullptr;
            collider->m_ShapeDirty = true;
        }
    }
    FreeActor(id);
    std::erase(m_Bodies, &body);
    body.m_World = nullptr;
    body.m_Actor = Rigidbody::NO_ACTOR;
    m_Dirty = true;
    Component::ListenersChanged();
}

// The body must be in this world, as its id indexes m_Actors. Its own object is updated at once;
// the rebuild is for its trigger colliders, whose PairInfo holds a copy of the body's motion.
void PhysicsWorld::BodyChanged(Rigidbody& body) {
    Actor& actor = m_Actors[body.m_Actor];
    actor.info.motion = body.IsKinematic() ? PairInfo::Motion::Kinematic : PairInfo::Motion::Dynamic;
    m_Backend->SetPairInfo(body.m_Actor, actor.info);
    m_Dirty = true;
}

// ---- structure

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    // The nearest body wins, starting at the collider's own object. A body not registered in this
    // world is passed over and the search continues upward.
    for (const GameObject* object = &collider.GetGameObject(); object != nullptr;
         object = object->ParentObject()) {
        for (Rigidbody* body : object->GetComponents<Rigidbody>()) {
            if (body->m_World == this) {
                return body;
            }
        }
    }
    return nullptr;
}

// Gives nullptr for a freed or unknown id, a hole left by RemoveCollider, or a child index past
// the end, so callers must check the result.
Collider* PhysicsWorld::ColliderAt(BodyId id, int child) const {
    if (id >= m_Actors.size() || !m_Actors[id].used) {
        return nullptr;
    }
    const Actor& actor = m_Actors[id];
    if (actor.body == nullptr) {
        return actor.collider;
    }
    // A negative child turns into a huge unsigned value and fails the range test below.
    const auto index = static_cast<std::size_t>(child);
    return index < actor.shapes.size() ? actor.shapes[index] : nullptr;
}

// Describes a collider that has an object of its own. A trigger under a body takes on the body's
// motion and group but keeps the layer of its own object.
PairInfo PhysicsWorld::InfoFor(const Collider& collider, const Rigidbody* body) const {
    PairInfo info;
    info.trigger = collider.IsTrigger();
    info.layer = LayerOf(collider.GetGameObject());
    if (body != nullptr) {
        info.motion = body->IsKinematic() ? PairInfo::Motion::Kinematic : PairInfo::Motion::Dynamic;
        info.bodyGroup = body->m_Actor + 1;
    }
    return info;
}

// Transforms come first because SyncTransforms may set m_Dirty, which Rebuild then acts on.
void PhysicsWorld::FlushChanges() {
    SyncTransforms();
    Rebuild();
}

void PhysicsWorld::SyncTransforms() {
    // No transform changed since the last look, and every collider added since is rebuilt anyway: nothing
    // of ours has its flag set.
    if (Transform::Changes() == m_TransformStamp && !m_Dirty) {
        return;
    }
    // Only changed transforms need clearing; they are cleared after both loops, since a collider's object
    // may be its body's, whose change the body loop still has to see.
    m_ChangedScratch.clear();
    // Bodies come and go only through a rebuild (which homes every collider) or a re-parenting: without
    // either since, each collider's body is the one it has.
    const bool homed = !m_Dirty && Transform::ParentChanges() == m_HomedParents;
    for (Collider* collider : m_Colliders) {
        Transform& transform = collider->GetTransform();
        if (!transform.HasChanged()) {
            continue;
        }
        m_ChangedScratch.push_back(&transform);
        Rigidbody* body = homed ? collider->m_Attached : FindBodyFor(*collider);
        // The collider now belongs elsewhere; Rebuild finds its new home and places it, so nothing
        // more is done here.
        if (body != collider->m_Attached) {
            m_Dirty = true;
            continue;
        }
        // Scale is part of the shape's dimensions, so a new pose alone cannot express it and the
        // shape must be built again.
        if (transform.LossyScale() != collider->m_BuiltScale) {
            collider->m_ShapeDirty = true;
            m_Dirty = true;
            continue;
        }
        if (body == nullptr) {
            if (collider->m_Actor != Collider::NO_ACTOR) {
                m_Backend->SetPose(collider->m_Actor, WorldPose(transform));
            }
            continue;
        }
        const Pose local = RelativePose(body->GetTransform(), transform);
        // A trigger riding on a body only records its new offset; PlaceRiders turns that into a
        // world pose.
        if (collider->m_Actor != Collider::NO_ACTOR) {
            collider->m_LocalPose = local;
        } else if (!SamePose(local, collider->m_LocalPose)) {
            // The collider moved within its body, so the compound shape is out of date. Had it
            // only moved along with the body, the local pose would match and nothing would be
            // rebuilt.
            collider->m_ShapeDirty = true;
            m_Dirty = true;
        }
    }
    for (Rigidbody* body : m_Bodies) {
        Transform& transform = body->GetTransform();
        if (transform.HasChanged()) {
            // A flag still set here means that the scene moved the body, since WriteBack clears
            // the flags its own writes raise. The backend is therefore teleported to the
            // transform.
            m_Backend->SetPose(body->m_Actor, WorldPose(transform));
            transform.ClearChanged();
        }
    }
    for (Transform* transform : m_ChangedScratch) {
        transform->ClearChanged();
    }
    m_TransformStamp = Transform::Changes();
}

void PhysicsWorld::Rebuild() {
    if (!m_Dirty) {
        return;
    }
    m_Dirty = false;
    // Makes the next CollectEvents do a full collection, as child indices and ids may now mean
    // other colliders.
    m_Restructured = true;
    // Colliders may find other bodies.
    Component::ListenersChanged();
    // The next lists are gathered apart from the current ones, so that the two can be compared and
    // unchanged bodies left alone.
    for (Actor& actor : m_Actors) {
        actor.nextShapes.clear();
        actor.nextRiders.clear();
    }
    // Home every collider: a shape of its body, or an object of its own (static, or a trigger).
    for (Collider* collider : m_Colliders) {
        Rigidbody* body = FindBodyFor(*collider);
        // A shape is placed in its body's frame, so a change of body makes it stale even if its
        // dimensions are the same.
        if (body != collider->m_Attached) {
            collider->m_ShapeDirty = true;
        }
        collider->m_Attached = body;
        if (body != nullptr && !collider->IsTrigger()) {
            // It was static or a trigger until now; its old object must go, or the collider would
            // exist twice in the backend.
            if (collider->m_Actor != Collider::NO_ACTOR) {
                FreeActor(collider->m_Actor);
                collider->m_Actor = Collider::NO_ACTOR;
            }
            m_Actors[body->m_Actor].nextShapes.push_back(collider);
            continue;
        }
        const PairInfo info = InfoFor(*collider, body);
        const Transform& transform = collider->GetTransform();
        if (collider->m_Actor == Collider::NO_ACTOR) {
            collider->m_Actor = NewActor();
            m_Actors[collider->m_Actor].collider = collider;
            m_Actors[collider->m_Actor].info = info;
            m_Backend->Create(collider->m_Actor, info, WorldPose(transform));
            // A newly created object has no shapes, so the block below has to supply one.
            collider->m_ShapeDirty = true;
        } else if (!SameInfo(info, m_Actors[collider->m_Actor].info)) {
            m_Actors[collider->m_Actor].info = info;
            m_Backend->SetPairInfo(collider->m_Actor, info);
        }
        if (collider->m_ShapeDirty) {
            collider->m_BuiltScale = transform.LossyScale();
            const ShapeDesc shape = collider->BuildShape(collider->m_BuiltScale);
            m_Backend->SetShapes(collider->m_Actor, std::span<const ShapeDesc>(&shape, 1));
            m_Backend->SetPose(collider->m_Actor, WorldPose(transform));
            collider->m_ShapeDirty = false;
        }
        if (body != nullptr) {
            // Taken on each rebuild, whether or not the shape is dirty, because the body itself
            // may have changed.
            collider->m_LocalPose = RelativePose(body->GetTransform(), transform);
            m_Actors[body->m_Actor].nextRiders.push_back(collider);
        }
    }
    m_HomedParents = Transform::ParentChanges();
    // A body's shape list is complete only after all colliders are homed, hence a second pass.
    for (BodyId id = 0; id < m_Actors.size(); ++id) {
        Actor& actor = m_Actors[id];
        if (!actor.used || actor.body == nullptr) {
            continue;
        }
        const bool dirty = std::any_of(actor.nextShapes.begin(), actor.nextShapes.end(),
                                       [](const Collider* collider) { return collider->m_ShapeDirty; });
        // The list comparison catches what the dirty flags miss: a collider that left, one that
        // became a trigger, or a changed order.
        if (dirty || actor.nextShapes != actor.shapes) {
            RebuildShapes(id, actor);
        }
        actor.riders = actor.nextRiders;
    }
}

void PhysicsWorld::RebuildShapes(BodyId id, Actor& actor) {
    const Transform& bodyTransform = actor.body->GetTransform();
    std::vector<ShapeDesc> shapes;
    shapes.reserve(actor.nextShapes.size());
    for (Collider* collider : actor.nextShapes) {
        const Transform& transform = collider->GetTransform();
        collider->m_BuiltScale = transform.LossyScale();
        collider->m_LocalPose = RelativePose(bodyTransform, transform);
        ShapeDesc shape = collider->BuildShape(collider->m_BuiltScale);
        // BuildShape centres the shape in the collider's frame; this moves it into the body's.
        // With the collider at (2,0,0) turned 90 degrees about z, a centre of (1,0,0) lands at
        // (2,1,0).
        shape.position = collider->m_LocalPose.position + collider->m_LocalPose.rotation * shape.position;
        shape.rotation = collider->m_LocalPose.rotation;
        shapes.push_back(shape);
        collider->m_ShapeDirty = false;
    }
    // Stored in the order the shapes are sent, which lets ColliderAt turn a child index back into
    // its collider.
    actor.shapes = actor.nextShapes;
    m_Backend->SetShapes(id, shapes);
}

void PhysicsWorld::SyncLayers() {
    // Layers are read from every actor's object only when some object's layer, the matrix or the actors
    // changed since the last look.
    const LayerStamp stamp{GameObject::LayerChanges(), Layers::MatrixChanges(), m_ActorChanges};
    if (stamp == m_LayerStamp) {
        return;
    }
    m_LayerStamp = stamp;
    m_Restructured = true;
    std::uint32_t used = 0;
    for (BodyId id = 0; id < m_Actors.size(); ++id) {
        Actor& actor = m_Actors[id];
        if (!actor.used) {
            continue;
        }
        // An actor in use has either a body or a collider, and solid shapes of a body follow the
        // layer of the body's object.
        const GameObject& object = actor.body ? actor.body->GetGameObject() : actor.collider->GetGameObject();
        const int layer = LayerOf(object);
        used |= 1u << layer;
        if (layer != actor.info.layer) {
            actor.info.layer = layer;
            m_Backend->SetPairInfo(id, actor.info);
        }
    }
    // The layer matrix may change at any time; only the rows of layers in use are watched.
    const std::uint32_t known = used & m_KnownLayers;
    std::uint32_t changed = 0;
    for (int a = 0; a < Layers::COUNT; ++a) {
        if ((used & (1u << a)) == 0) {
            continue;
        }
        std::uint32_t row = 0;
        for (int b = 0; b < Layers::COUNT; ++b) {
            if ((used & (1u << b)) != 0 && Layers::Collides(a, b)) {
                row |= 1u << b;
            }
        }
        // Only columns of layers seen before are compared; a first-time layer has no stored
        // answer. With known 0b000101, a row of 0b100001 against a stored 0b000001 is no change,
        // as bit 5 is masked out. Objects on such a layer were just created or given new pair
        // info, so their pairs are already fresh.
        if ((known & (1u << a)) != 0 && (row & known) != (m_Matrix[static_cast<std::size_t>(a)] & known)) {
            changed |= 1u << a;
        }
        // Overwrites the bits of layers in use and keeps the stored answers for the rest.
        m_Matrix[static_cast<std::size_t>(a)] = (m_Matrix[static_cast<std::size_t>(a)] & ~used) | row;
    }
    m_KnownLayers |= used;
    if (changed == 0) {
        return;
    }
    // Pairs found under the old matrix stay until dropped, so the objects on changed layers have
    // theirs tested again.
    for (BodyId id = 0; id < m_Actors.size(); ++id) {
        if (m_Actors[id].used && (changed & (1u << m_Actors[id].info.layer)) != 0) {
            m_Backend->RefreshPairs(id);
        }
    }
}

// ---- stepping

bool PhysicsWorld::ApplyCommands(float step) {
    bool velocityChanged = false;
    for (Rigidbody* body : m_Bodies) {
        const Vector3 lastVelocity = body->m_PreStepVelocity;
        const BodyId id = body->m_Actor;
        const bool move = body->m_MovePosition || body->m_MoveRotation;
        if (move) {
            const Pose current = m_Backend->GetPose(id);
            // A move may set only position or only rotation; the other half stays as the backend
            // has it.
            const Pose target{body->m_MovePosition.value_or(current.position),
                              body->m_MoveRotation.value_or(current.rotation)};
            if (body->IsKinematic()) {
                // The backend is asked to cover the distance within the step: 0.1 metres in 0.02
                // seconds is 5 metres per second.
                body->m_KinematicVelocity = (target.position - current.position) / step;
                m_Backend->MoveKinematic(id, target, step);
            } else {
                m_Backend->SetPose(id, target);
            }
            // Makes WriteBack copy the pose even if the body is kinematic or asleep.
            body->m_MovedThisStep = true;
        } else if (body->IsKinematic()) {
            body->m_KinematicVelocity = Vector3(0);
        }
        body->m_MovePosition.reset();
        body->m_MoveRotation.reset();
        if (body->IsKinematic()) {
            body->m_PreStepVelocity = body->m_KinematicVelocity;
            // Forces do not act on a kinematic body; dropping them keeps them from piling up and
            // striking at once if it turns dynamic.
            body->m_Force = body->m_Torque = body->m_VelocityChange = Vector3(0);
            body->m_TorqueImpulse = body->m_AngularVelocityChange = Vector3(0);
            velocityChanged = velocityChanged || body->m_PreStepVelocity != lastVelocity;
            continue;
        }
        if (body->m_VelocityChange != Vector3(0)) {
            m_Backend->SetLinearVelocity(id, m_Backend->GetLinearVelocity(id) + body->m_VelocityChange);
        }
        if (body->m_AngularVelocityChange != Vector3(0)) {
            m_Backend->SetAngularVelocity(id,
                                          m_Backend->GetAngularVelocity(id) + body->m_AngularVelocityChange);
        }
        if (body->m_TorqueImpulse != Vector3(0)) {
            m_Backend->ApplyTorqueImpulse(id, body->m_TorqueImpulse);
        }
        if (body->m_Force != Vector3(0)) {
            m_Backend->AddForce(id, body->m_Force);
        }
        if (body->m_Torque != Vector3(0)) {
            m_Backend->AddTorque(id, body->m_Torque);
        }
        body->m_Force = body->m_Torque = body->m_VelocityChange = Vector3(0);
        body->m_TorqueImpulse = body->m_AngularVelocityChange = Vector3(0);
        // Read after the instant changes but before the step, so collisions report the speed of
        // approach rather than that of the rebound.
        body->m_PreStepVelocity = m_Backend->GetLinearVelocity(id);
        velocityChanged = velocityChanged || body->m_PreStepVelocity != lastVelocity;
    }
    return velocityChanged;
}

// Trigger colliders under a body are separate backend objects, so they are carried along by hand.
// Called after ApplyCommands, it takes in teleports made there. A body at (10,0,0) turned 90
// degrees about z puts a rider with offset (1,0,0) at (10,1,0).
void PhysicsWorld::PlaceRiders() {
    for (Rigidbody* body : m_Bodies) {
        const Actor& actor = m_Actors[body->m_Actor];
        if (actor.riders.empty()) {
            continue;
        }
        const Pose pose = m_Backend->GetPose(body->m_Actor);
        for (Collider* rider : actor.riders) {
            const Pose& local = rider->m_LocalPose;
            m_Backend->SetPose(rider->m_Actor, {pose.position + pose.rotation * local.position,
                                                pose.rotation * local.rotation});
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : m_Bodies) {
        const BodyId id = body->m_Actor;
        // Bodies that did not move are skipped, which leaves their transforms untouched.
        if (body->IsKinematic() ? !body->m_MovedThisStep
                                : (m_Backend->IsSleeping(id) && !body->m_MovedThisStep)) {
            continue;
        }
        body->m_MovedThisStep = false;
        if (!body->IsKinematic()) {
            const Vector3 spin = m_Backend->GetAngularVelocity(id);
            const float speed = glm::length(spin);
            if (speed > body->m_MaxAngularVelocity && speed > 0) {
                // Scales the spin down to the limit and keeps its axis: (0,0,10) with a limit of 7
                // becomes (0,0,7).
                m_Backend->SetAngularVelocity(id, spin * (body->m_MaxAngularVelocity / speed));
            }
        }
        const Pose pose = m_Backend->GetPose(id);
        Transform& transform = body->GetTransform();
        transform.SetPositionAndRotation(pose.position, pose.rotation);
        // Without this, the next SyncTransforms would take the simulation's own result for a move
        // by the scene and teleport the body.
        transform.ClearChanged();
        const Actor& actor = m_Actors[id];
        // Moving the body moves the objects below it too, yet their offsets from it are unchanged,
        // so their flags are cleared as well. Holes left by removed colliders are null.
        for (Collider* collider : actor.shapes) {
            if (collider != nullptr) {
                collider->GetTransform().ClearChanged();
            }
        }
        for (Collider* rider : actor.riders) {
            rider->GetTransform().ClearChanged();
        }
    }
}

void PhysicsWorld::CollectEvents(bool settled) {
    // Nothing woke, moved, changed or was posed since the last collection, and the velocities the events
    // carry are the same: the same pairs touch at the same points, so each just stays.
    const bool restructured = std::exchange(m_Restructured, false);
    if (settled && !restructured && m_Backend->ContactsUnchanged(CONTACT_SKIN)) {
        m_Events.Repeat();
        return;
    }
    m_Backend->CollectContacts(CONTACT_SKIN, m_Contacts);
    m_Events.Begin();
    const auto velocityOf = [](const Collider& collider) {
        // Colliders without a body are static and count as standing still.
        return collider.m_Attached != nullptr ? collider.m_Attached->m_PreStepVelocity : Vector3(0);
    };
    for (const BackendContact& contact : m_Contacts.pairs) {
        Collider* a = ColliderAt(contact.a, contact.childA);
        Collider* b = ColliderAt(contact.b, contact.childB);
        // A contact may name a shape whose collider has left the world; it is dropped here, and
        // Finish ends the pair with an exit.
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        // All pairs share one point array: firstPoint 4 and pointCount 3 select points 4 to 6.
        const std::span<const BackendContactPoint> points(m_Contacts.points.data() + contact.firstPoint,
                                                          contact.pointCount);
        m_Events.Add(*a, *b, points, velocityOf(*a), velocityOf(*b), contact.resting);
    }
    m_Events.Finish();
}

// The order matters: Rebuild needs what SyncTransforms marked, SyncLayers reads the actors Rebuild
// made, and PlaceRiders follows any teleport from ApplyCommands.
void PhysicsWorld::Simulate(float step) {
    const Clock::time_point start = Clock::now();
    SyncTransforms();
    Rebuild();
    SyncLayers();
    const bool velocityChanged = ApplyCommands(step);
    PlaceRiders();
    const Clock::time_point before = Clock::now();
    m_Backend->Step(step);
    const Clock::time_point after = Clock::now();
    WriteBack();
    CollectEvents(!velocityChanged);
    // Callbacks may add or remove colliders and bodies, so they run after the loops over those
    // lists have finished. Their time counts toward totalSeconds but not backendSeconds.
    m_Events.Dispatch();
    m_Stats.backendSeconds = Seconds(before, after);
    m_Stats.totalSeconds = Seconds(start, Clock::now());
    ++m_Stats.steps;
    m_Stats.backendSecondsSum += m_Stats.backendSeconds;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    // Brings in scene changes made since the last step, and then moves the triggers to their
    // bodies' current poses, so the ray meets the scene as it is now.
    FlushChanges();
    PlaceRiders();
    const auto accept = [&](BodyId id, int child) {
        const Collider* collider = ColliderAt(id, child);
        if (collider == nullptr || (!hitTriggers && collider->IsTrigger())) {
            return false;
        }
        // The layer is read from the collider's own object at the time of the cast, so SyncLayers
        // is not needed first. A mask of 5 (0b101) accepts layers 0 and 2.
        return (layerMask & (1u << LayerOf(collider->GetGameObject()))) != 0;
    };
    const std::optional<BackendRayHit> found = m_Backend->Raycast(origin, direction, maxDistance, accept);
    if (!found) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = ColliderAt(found->body, found->child);
    hit.rigidbody = hit.collider != nullptr ? hit.collider->AttachedRigidbody() : nullptr;
    return hit;
}

} // namespace engine
