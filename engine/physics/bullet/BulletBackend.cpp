/*
 * Simulates rigid bodies with Bullet, each addressed by a caller-chosen id that indexes m_Bodies.
 * A Bullet body sits at its centre of mass along its principal axes, so poses coming in are
 * multiplied by Body::principal and poses going out by its inverse. Setters that alter what a body
 * can collide with take it out of the world, change it and add it again, because pairs are
 * filtered on entry. Step advances the world and then pulls back fast bodies that passed through
 * something. CollectContacts turns Bullet's manifolds into contact pairs, and m_ContactsStale
 * records whether the last collection may be out of date.
 */
#include "engine/physics/bullet/BulletBackend.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine {
namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes x, y, z, w, while the engine's Quaternion takes w first, so the order
// changes in both directions.
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToEngine(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// Lower bound for shape dimensions, so that a collider scaled to zero still gives Bullet a shape
// with some volume.
constexpr float MIN_DIMENSION = 1e-4f;
// Slower than this (m/s, rad/s) for the deactivation time and a body falls asleep.
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

// Builds the Bullet shape for one description, without its placement; SetShapes gives position and
// rotation to the compound child. Every shape made here is convex, which Step relies on when it
// casts children to btConvexShape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc) {
    const float radius = std::max(desc.radius, MIN_DIMENSION);
    const float height = std::max(desc.height, MIN_DIMENSION);
    switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
        const Vector3 half = glm::max(desc.halfExtents, Vector3(MIN_DIMENSION));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ShapeDesc::Kind::Sphere:
        return std::make_unique<btSphereShape>(radius);
    // A height of 2 with radius 0.5 leaves a straight part of 1. A height of 0.8 with the same
    // radius would give -0.2, so it is clamped to 0 and the capsule becomes a sphere of radius
    // 0.5.
    case ShapeDesc::Kind::Capsule: {
        // Bullet's capsule height is the straight part between the caps.
        const float straight = std::max(height - 2.0f * radius, 0.0f);
        switch (desc.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
    }
    case ShapeDesc::Kind::Cylinder: {
        // Bullet takes a cylinder as half extents, so half the height goes in the component of the
        // chosen axis and the radius in the other two.
        const float half = height * 0.5f;
        switch (desc.axis) {
        case 0:
            return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
        case 2:
            return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
        default:
            return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
        }
    }
    }
    // Reached when kind holds a value outside the enum, since each enumerator returns above.
    throw std::logic_error("unknown shape kind");
}

// Smallest half dimension of a shape, for continuous collision against tunnelling.
float SmallestHalfSize(const ShapeDesc& desc) {
    switch (desc.kind) {
    case ShapeDesc::Kind::Box:
        return std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
    case ShapeDesc::Kind::Sphere:
        return desc.radius;
    case ShapeDesc::Kind::Capsule:
    case ShapeDesc::Kind::Cylinder:
        return std::min(desc.radius, desc.height * 0.5f);
    }
    return desc.radius;
}

} // namespace

// One simulated object and everything Bullet needs for it. Bullet's user pointer refers back to
// this struct, so its address must not change; m_Bodies holds it through a unique_ptr, which lets
// the vector grow without moving it.
struct BulletBackend::Body {
    BodyId id = 0;
    PairInfo info;
    // descs, shapes and the children of compound run in parallel: index i means the same collider
    // in each, and contacts and ray hits report that index.
    std::vector<ShapeDesc> descs;
    // The compound points to these shapes and the rigid body points to the compound. Members are
    // destroyed in reverse order, so each user goes before what it uses.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Centre of mass and principal axes in the object's frame. Bullet's world transform equals the
    // object's pose times this.
    btTransform principal = btTransform::getIdentity();
    // Kept with principal (SetPrincipal): every pose read back needs it.
    btTransform principalInverse = btTransform::getIdentity();
    // Diagonal inertia for a mass of 1, along the principal axes. It is scaled by mass when
    // applied, so a change of mass needs no new computation from the shapes.
    btVector3 inertiaPerMass{1, 1, 1};
    float mass = 1.0f;
    // Half the thinnest shape: faster than this per step and the body is swept against tunnelling.
    float ccdRadius = 0.0f;
    bool gravity = true;
    bool inWorld = false;

    // Whether Bullet itself integrates the body. A trigger with dynamic motion does not count:
    // ApplyMotion makes it kinematic, and forces and velocities set on it are ignored.
    bool BulletDynamic() const { return info.motion == PairInfo::Motion::Dynamic && !info.trigger; }
    Pose ObjectPose() const {
        const btTransform object = body->getWorldTransform() * principalInverse;
        return {ToEngine(object.getOrigin()), ToEngine(object.getRotation())};
    }
};

namespace {

// Finds the material of the child that was hit. Bullet may pass -1 when it names no child; the
// clamp turns that into child 0, and a body without shapes gets the default material.
const PhysicMaterial& MaterialOf(const btCollisionObjectWrapper* wrapper, int index) {
    static const PhysicMaterial fallback;
    const auto* body =
        static_cast<const BulletBackend::Body*>(wrapper->getCollisionObject()->getUserPointer());
    if (body == nullptr || body->descs.empty()) {
        return fallback;
    }
    const auto child =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(body->descs.size()) - 1));
    return body->descs[child].material;
}

// Touching surfaces use the average of their materials, per shape of a compound.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                      const btCollisionObjectWrapper* wrapper1, int, int index1) {
    const PhysicMaterial& a = MaterialOf(wrapper0, index0);
    const PhysicMaterial& b = MaterialOf(wrapper1, index1);
    // Bullet would multiply the two values by default. Frictions of 0.6 and 0.2 give 0.4 here,
    // where the product would be 0.12.
    point.m_combinedFriction = 0.5f * (a.friction + b.friction);
    point.m_combinedRestitution = 0.5f * (a.bounciness + b.bounciness);
    return true;
}

} // namespace

// Takes the place of Bullet's group and mask test, which is why AddToWorld passes the broad
// default filters. The broadphase asks when a pair starts to overlap, so a changed answer takes
// effect on existing pairs after the body is re-added.
bool BulletBackend::PairFilterCallback::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                                btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* body0 = static_cast<const Body*>(object0->getUserPointer());
    const auto* body1 = static_cast<const Body*>(object1->getUserPointer());
    return body0 != nullptr && body1 != nullptr && ShouldPair(body0->info, body1->info);
}

BulletBackend::BulletBackend()
    : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration) {
    // This hook is a global of Bullet, shared by every world in the process. It runs for objects
    // that carry CF_CUSTOM_MATERIAL_CALLBACK, which ApplyMotion sets.
    gContactAddedCallback = CombineMaterials;
    m_World.getPairCache()->setOverlapFilterCallback(&m_Filter);
    // Static objects only move when teleported, and then their bounds are updated on the spot.
    m_World.setForceUpdateAllAabbs(false);
    m_World.setGravity(m_Gravity);
}

// The world holds raw pointers to the bodies, so they are taken out while both still exist.
BulletBackend::~BulletBackend() {
    for (auto& body : m_Bodies) {
        if (body && body->inWorld) {
            m_World.removeRigidBody(body->body.get());
        }
    }
}

// Looks up a live body and throws std::out_of_range for an id that was not created or has been
// destroyed. The reference is valid until that id is destroyed or created again.
BulletBackend::Body& BulletBackend::Get(BodyId id) {
    if (id >= m_Bodies.size() || !m_Bodies[id]) {
        throw std::out_of_range("no physics body " + std::to_string(id));
    }
    return *m_Bodies[id];
}

const BulletBackend::Body& BulletBackend::Get(BodyId id) const {
    return const_cast<BulletBackend*>(this)->Get(id);
}

const btRigidBody* BulletBackend::NativeBody(BodyId id) const {
    return Get(id).body.get();
}

void BulletBackend::SetGravity(const Vector3& gravity) {
    m_Gravity = ToBt(gravity);
    m_World.setGravity(m_Gravity);
    m_ContactsStale = true;
    // Bodies opt out of the world's gravity in Create, so setting it on the world does not reach
    // them; ApplyMotion passes the new value to each one.
    for (auto& body : m_Bodies) {
        if (body) {
            ApplyMotion(*body);
        }
    }
}

// Adds a body without shapes under the caller's id, growing the table as needed and replacing a
// body that already has this id. Shapes and mass follow through SetShapes and SetMass.
void BulletBackend::Create(BodyId id, const PairInfo& info, const Pose& pose) {
    if (id >= m_Bodies.size()) {
        m_Bodies.resize(id + 1);
    }
    if (m_Bodies[id]) {
        Destroy(id);
    }
    auto body = std::make_unique<Body>();
    body->id = id;
    body->info = info;
    body->compound = std::make_unique<btCompoundShape>(true, 0);
    // There is no motion state, so the body's world transform is the one place its pose lives. The
    // mass of 0 is a placeholder until ApplyMotion sets the real one.
    btRigidBody::btRigidBodyConstructionInfo construction(0, nullptr, body->compound.get(),
                                                          btVector3(0, 0, 0));
    body->body = std::make_unique<btRigidBody>(construction);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(static_cast<int>(id));
    // Without this flag Bullet would put the world's gravity on the body when it is added,
    // overriding the per-body setting.
    body->body->setFlags(body->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    body->body->setWorldTransform(ToBt(pose));
    // With both transforms equal, the first step sees no earlier motion to derive a velocity from.
    body->body->setInterpolationWorldTransform(ToBt(pose));
    ApplyMotion(*body);
    m_Bodies[id] = std::move(body);
    AddToWorld(*m_Bodies[id]);
}

void BulletBackend::Destroy(BodyId id) {
    Body& body = Get(id);
    RemoveFromWorld(body);
    m_Bodies[id].reset();
}

void BulletBackend::AddToWorld(Body& body) {
    // A static object without shapes has nothing to offer; a body without any still moves (an empty
    // compound has a point for bounds).
    if (body.inWorld || (body.shapes.empty() && body.info.motion == PairInfo::Motion::Static)) {
        return;
    }
    m_World.addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    m_ContactsStale = true;
    if (body.info.motion != PairInfo::Motion::Static) {
        body.body->activate(true);
    }
}

// Takes the body out of the world if it is in it. Neighbours are woken first, because removal
// deletes the manifolds that tell who they are; a sleeping box would otherwise stay hanging where
// its support was.
void BulletBackend::RemoveFromWorld(Body& body) {
    if (body.inWorld) {
        WakeTouching(body);
        m_World.removeRigidBody(body.body.get());
        body.inWorld = false;
        m_ContactsStale = true;
    }
}

// Wakes the non-static objects that share a manifold with this body. A manifold can exist without
// contact points, so objects that are merely close may wake too.
void BulletBackend::WakeTouching(const Body& body) {
    const btCollisionObject* self = body.body.get();
    for (int m = 0; m < m_Dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = m_Dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* other = manifold->getBody0() == self   ? manifold->getBody1()
                                         : manifold->getBody1() == self ? manifold->getBody0()
                                                                        : nullptr;
        if (other != nullptr && !other->isStaticObject()) {
            const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
}

// Derives Bullet's flags, activation, mass, gravity and sweep settings from the Body's fields.
// Call it after changing info, gravity or ccdRadius; it can be repeated, since it clears the old
// motion flags before setting new ones.
void BulletBackend::ApplyMotion(Body& body) {
    btRigidBody& native = *body.body;
    int flags = native.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.info.motion == PairInfo::Motion::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (!body.BulletDynamic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (body.info.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    native.setCollisionFlags(flags);
    // A trigger riding on a body is moved every step and must stay awake to see what it overlaps.
    if (body.info.trigger && body.info.motion != PairInfo::Motion::Static) {
        native.forceActivationState(DISABLE_DEACTIVATION);
    } else if (native.getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's setActivationState is ignored in the DISABLE_DEACTIVATION state, so a body that
        // stops being a trigger has to be forced out of it before it can sleep again.
        native.forceActivationState(ACTIVE_TAG);
    }
    ApplyMassProps(body);
    native.setGravity(body.gravity && body.BulletDynamic() ? m_Gravity : btVector3(0, 0, 0));
    // Step reads the threshold to decide whether a body moved far enough to be swept. A thinnest
    // half size of 0.05 gives a threshold of 0.05 and a swept radius of 0.04; bodies that Bullet
    // does not integrate get zeros.
    const bool sweep = body.BulletDynamic() && body.ccdRadius > 0;
    native.setCcdMotionThreshold(sweep ? body.ccdRadius : 0.0f);
    native.setCcdSweptSphereRadius(sweep ? body.ccdRadius * 0.8f : 0.0f);
    // A body that has just stopped being dynamic would otherwise keep reporting its old velocity.
    if (!body.BulletDynamic()) {
        native.setLinearVelocity(btVector3(0, 0, 0));
        native.setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Gives Bullet the mass and the scaled inertia. For an inertia of 0.1 per unit of mass and a mass
// of 5 this sets 0.5. Bodies that Bullet does not integrate get mass 0, which Bullet treats as
// immovable.
void BulletBackend::ApplyMassProps(Body& body) {
    if (body.BulletDynamic()) {
        body.body->setMassProps(body.mass, body.inertiaPerMass * body.mass);
    } else {
        body.body->setMassProps(0, btVector3(0, 0, 0));
    }
    // The world-space inertia depends on the mass properties and the current orientation, so it is
    // refreshed here. Callers that change the principal axes therefore call this method
    // afterwards.
    body.body->updateInertiaTensor();
}

// Moves the compound's children from the object's frame to the principal frame. With a shape at x
// = 2 and the centre of mass also at x = 2, the child ends up at 0, the origin of the Bullet body.
void BulletBackend::PlaceChildren(Body& body) {
    const btTransform toPrincipal = body.principal.inverse();
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        const ShapeDesc& desc = body.descs[static_cast<std::size_t>(i)];
        const btTransform local(ToBt(desc.rotation), ToBt(desc.position));
        // Passing false puts off the bounds update, which is then done once for all children after
        // the loop.
        body.compound->updateChildTransform(i, toPrincipal * local, false);
    }
    body.compound->recalculateLocalAabb();
}

// Changes the centre of mass and axes without moving the object. If the object is at x = 5 and the
// centre goes from 0 to 1, Bullet's transform goes from 5 to 6 and GetPose still gives 5. Callers
// must reapply the mass and, for a body in the world, update its bounds.
void BulletBackend::SetPrincipal(Body& body, const btTransform& principal) {
    // Both poses are recovered with the old principal, so this has to happen before the field is
    // overwritten. The interpolation transform is converted as well, or the shift would look like
    // motion.
    const btTransform object = body.body->getWorldTransform() * body.principal.inverse();
    const btTransform objectBefore = body.body->getInterpolationWorldTransform() * body.principal.inverse();
    body.principal = principal;
    body.principalInverse = principal.inverse();
    PlaceChildren(body);
    m_ContactsStale = true;
    body.body->setWorldTransform(object * principal);
    body.body->setInterpolationWorldTransform(objectBefore * principal);
}

// Replaces all shapes of a body and recomputes what depends on them: sweep size, centre of mass
// and inertia. An empty span is allowed; a static body then stays out of the world until it gets
// shapes.
void BulletBackend::SetShapes(BodyId id, std::span<const ShapeDesc> shapes) {
    Body& body = Get(id);
    RemoveFromWorld(body);
    // The compound holds raw pointers, so its children are detached before the shapes are freed.
    // Going from the last one down avoids reordering the rest.
    while (body.compound->getNumChildShapes() > 0) {
        body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
    }
    body.shapes.clear();
    body.descs.assign(shapes.begin(), shapes.end());
    float smallest = 1e9f;
    for (const ShapeDesc& desc : body.descs) {
        body.shapes.push_back(MakeShape(desc));
        body.compound->addChildShape(btTransform(ToBt(desc.rotation), ToBt(desc.position)),
                                     body.shapes.back().get());
        smallest = std::min(smallest, SmallestHalfSize(desc));
    }
    body.ccdRadius = body.descs.empty() ? 0.0f : smallest;
    ApplyMotion(body);
    if (!body.descs.empty()) {
        // These body-wide values come from the first shape; contacts between bodies get theirs per
        // child from CombineMaterials.
        body.body->setFriction(body.descs.front().material.friction);
        body.body->setRestitution(body.descs.front().material.bounciness);
    }
    // Done before the body re-enters the world, so the broadphase receives bounds that already
    // match the final principal frame.
    RecomputeInertia(id);
    AddToWorld(body);
}

// Changes motion type, trigger state or filtering data. Re-adding the body makes the broadphase
// ask the filter again and lets Bullet sort it anew as static or moving.
void BulletBackend::SetPairInfo(BodyId id, const PairInfo& info) {
    Body& body = Get(id);
    RemoveFromWorld(body);
    body.info = info;
    ApplyMotion(body);
    AddToWorld(body);
}

// Drops the body's pairs and lets the broadphase find them again, for when ShouldPair would now
// answer differently. It also wakes the body, unless static, and whatever it touches.
void BulletBackend::RefreshPairs(BodyId id) {
    Body& body = Get(id);
    if (body.inWorld) {
        RemoveFromWorld(body);
        AddToWorld(body);
    }
}

// Teleports the body. Setting both transforms alike keeps the jump from being read as velocity,
// and a dynamic body's own velocity is left as it is.
void BulletBackend::SetPose(BodyId id, const Pose& pose) {
    Body& body = Get(id);
    const btTransform transform = ToBt(pose) * body.principal;
    body.body->setWorldTransform(transform);
    body.body->setInterpolationWorldTransform(transform);
    m_ContactsStale = true;
    if (body.info.motion != PairInfo::Motion::Static) {
        body.body->activate(true);
    } else if (body.inWorld) {
        // A static object has no activity of its own to wake others with, so bodies resting on it
        // at its old place are woken here.
        WakeTouching(body);
    }
    if (body.inWorld) {
        // The world does not refresh the bounds of inactive objects during a step, so a teleported
        // static body would be missed at its new place without this.
        m_World.updateSingleAabb(body.body.get());
    }
}

Pose BulletBackend::GetPose(BodyId id) const {
    return Get(id).ObjectPose();
}

// Moves a kinematic body or a moving trigger so that what it pushes feels its speed; other bodies
// are simply teleported. The interpolation transform is left at the old pose on purpose, since the
// difference gives the velocity.
void BulletBackend::MoveKinematic(BodyId id, const Pose& pose, float) {
    Body& body = Get(id);
    if (body.BulletDynamic() || body.info.motion == PairInfo::Motion::Static) {
        SetPose(id, pose);
        return;
    }
    // Bullet derives the kinematic velocity from the previous (interpolation) and the new transform.
    body.body->setWorldTransform(ToBt(pose) * body.principal);
    // Forced, because a plain activate() does nothing on a static or kinematic object.
    body.body->activate(true);
    m_ContactsStale = true;
}

void BulletBackend::SetMass(BodyId id, float mass) {
    Body& body = Get(id);
    // Bullet reads a mass of 0 as immovable, so zero and negative values are raised to a tiny
    // positive mass.
    body.mass = std::max(mass, 1e-7f);
    ApplyMassProps(body);
}

void BulletBackend::SetDamping(BodyId id, float linear, float angular) {
    Get(id).body->setDamping(linear, angular);
}

void BulletBackend::SetGravityEnabled(BodyId id, bool enabled) {
    Body& body = Get(id);
    body.gravity = enabled;
    body.body->setGravity(enabled && body.BulletDynamic() ? m_Gravity : btVector3(0, 0, 0));
    // A sleeping body would otherwise stay in the air after gravity is turned on. Turning it off
    // wakes nothing.
    if (enabled) {
        body.body->activate();
    }
}

// Sets how much of the motion along and about each world axis is let through; 0 locks an axis.
// Present velocity is scaled too, so (3, 2, 0) with factors (1, 0, 1) becomes (3, 0, 0) at once.
void BulletBackend::SetFactors(BodyId id, const Vector3& linear, const Vector3& angular) {
    btRigidBody& native = *Get(id).body;
    native.setLinearFactor(ToBt(linear));
    native.setAngularFactor(ToBt(angular));
    native.setLinearVelocity(native.getLinearVelocity() * native.getLinearFactor());
    native.setAngularVelocity(native.getAngularVelocity() * native.getAngularFactor());
}

Vector3 BulletBackend::GetLinearVelocity(BodyId id) const {
    return ToEngine(Get(id).body->getLinearVelocity());
}

void BulletBackend::SetLinearVelocity(BodyId id, const Vector3& velocity) {
    Body& body = Get(id);
    if (!body.BulletDynamic()) {
        return;
    }
    // Multiplying by the factor keeps locked axes still, since Bullet stores the velocity as
    // given.
    body.body->setLinearVelocity(ToBt(velocity) * body.body->getLinearFactor());
    // A zero velocity does not wake a sleeping body, so setting it repeatedly lets the body rest.
    if (glm::dot(velocity, velocity) > 0) {
        body.body->activate();
    }
}

Vector3 BulletBackend::GetAngularVelocity(BodyId id) const {
    return ToEngine(Get(id).body->getAngularVelocity());
}

void BulletBackend::SetAngularVelocity(BodyId id, const Vector3& velocity) {
    Body& body = Get(id);
    if (!body.BulletDynamic()) {
        return;
    }
    body.body->setAngularVelocity(ToBt(velocity) * body.body->getAngularFactor());
    if (glm::dot(velocity, velocity) > 0) {
        body.body->activate();
    }
}

// Adds to the force that acts during the next step, after which Bullet clears it. Calls before
// that step add up.
void BulletBackend::AddForce(BodyId id, const Vector3& force) {
    Body& body = Get(id);
    if (body.BulletDynamic()) {
        body.body->applyCentralForce(ToBt(force));
        body.body->activate();
    }
}

void BulletBackend::AddTorque(BodyId id, const Vector3& torque) {
    Body& body = Get(id);
    if (body.BulletDynamic()) {
        body.body->applyTorque(ToBt(torque));
        body.body->activate();
    }
}

// Changes the angular velocity immediately, unlike AddTorque, whose effect builds up over the next
// step.
void BulletBackend::ApplyTorqueImpulse(BodyId id, const Vector3& impulse) {
    Body& body = Get(id);
    if (body.BulletDynamic()) {
        body.body->applyTorqueImpulse(ToBt(impulse));
        body.body->activate();
    }
}

// Computes centre of mass, principal axes and inertia from the shapes, replacing a rotation set by
// SetInertiaRotation. A body without shapes gets an inertia of 1 per unit of mass around its own
// origin.
void BulletBackend::RecomputeInertia(BodyId id) {
    Body& body = Get(id);
    if (body.descs.empty()) {
        body.inertiaPerMass = btVector3(1, 1, 1);
        SetPrincipal(body, btTransform::getIdentity());
        ApplyMassProps(body);
        return;
    }
    // Shapes share the mass by volume; Bullet finds the centre of mass and the principal axes.
    float total = 0;
    for (const ShapeDesc& desc : body.descs) {
        total += desc.Volume();
    }
    std::vector<btScalar> masses;
    for (const ShapeDesc& desc : body.descs) {
        // The shares add up to 1, so the resulting inertia is per unit of mass: volumes of 1 and 3
        // give 0.25 and 0.75. When the total volume is 0 the shapes share equally, which avoids
        // dividing by zero.
        masses.push_back(total > 0 ? desc.Volume() / total : 1.0f / static_cast<float>(body.descs.size()));
    }
    // The children still sit in the old principal frame. They go back to the object's frame first,
    // because Bullet reports the new principal transform relative to wherever the children are.
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        const ShapeDesc& desc = body.descs[static_cast<std::size_t>(i)];
        body.compound->updateChildTransform(i, btTransform(ToBt(desc.rotation), ToBt(desc.position)), false);
    }
    btTransform principal;
    btVector3 inertia;
    body.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    body.inertiaPerMass = inertia;
    SetPrincipal(body, principal);
    ApplyMassProps(body);
    if (body.inWorld) {
        m_World.updateSingleAabb(body.body.get());
    }
}

// Turns the principal axes but keeps the centre of mass and the inertia values, which from now on
// apply along the new axes. It lasts until RecomputeInertia or SetShapes runs.
void BulletBackend::SetInertiaRotation(BodyId id, const Quaternion& rotation) {
    Body& body = Get(id);
    btTransform principal = body.principal;
    principal.setRotation(ToBt(glm::normalize(rotation)));
    SetPrincipal(body, principal);
    ApplyMassProps(body);
    if (body.inWorld) {
        m_World.updateSingleAabb(body.body.get());
    }
}

// Returns the diagonal along the principal axes, not the world axes; GetInertiaRotation gives the
// orientation of those axes in the object's frame.
Vector3 BulletBackend::GetInertiaTensor(BodyId id) const {
    const Body& body = Get(id);
    return ToEngine(body.inertiaPerMass * body.mass);
}

Quaternion BulletBackend::GetInertiaRotation(BodyId id) const {
    return ToEngine(Get(id).principal.getRotation());
}

Vector3 BulletBackend::GetCenterOfMass(BodyId id) const {
    return ToEngine(Get(id).principal.getOrigin());
}

bool BulletBackend::IsSleeping(BodyId id) const {
    return Get(id).body->getActivationState() == ISLAND_SLEEPING;
}

void BulletBackend::Wake(BodyId id) {
    Get(id).body->activate(true);
    m_ContactsStale = true;
}

void BulletBackend::Sleep(BodyId id) {
    Body& body = Get(id);
    if (!body.BulletDynamic()) {
        return;
    }
    // Cleared so that the body does not resume its old motion when something wakes it.
    body.body->setLinearVelocity(btVector3(0, 0, 0));
    body.body->setAngularVelocity(btVector3(0, 0, 0));
    body.body->setActivationState(ISLAND_SLEEPING);
    m_ContactsStale = true;
}

namespace {

// The first thing a fast body's sweep meets that it would bounce off (as Bullet's own sweep decides).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btRigidBody& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_Self(self) {}

    // Skips the body itself, objects without contact response such as triggers, and pairs that
    // ShouldPair refuses, so the sweep stops at what the simulation would collide with.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &m_Self || !other->hasContactResponse()) {
            return false;
        }
        const auto* a = static_cast<const BulletBackend::Body*>(m_Self.getUserPointer());
        const auto* b = static_cast<const BulletBackend::Body*>(other->getUserPointer());
        return a != nullptr && b != nullptr && ShouldPair(a->info, b->info);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Surfaces the body leaves or slides along do not stop it.
        if ((m_convexToWorld - m_convexFromWorld).dot(result.m_hitNormalLocal) >= 0) {
            // Returning without calling the base class leaves the closest hit as it was.
            return 1;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btRigidBody& m_Self;
};

} // namespace

void BulletBackend::Step(float step) {
    // Bullet sweeps only convex shapes and every body here is a compound, so fast bodies are swept after
    // the step: one that passed through something stops where it first touched, keeping its velocity, and
    // the next step resolves the contact.
    // Only objects awake at the start can change a manifold: Bullet skips pairs of sleeping objects, and
    // a sleeping island wakes only through an awake neighbour.
    m_Swept.clear();
    const btAlignedObjectArray<btRigidBody*>& moving = m_World.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody& native = *moving[i];
        if (!native.isActive()) {
            continue;
        }
        m_ContactsStale = true;
        auto* body = static_cast<Body*>(native.getUserPointer());
        if (body->BulletDynamic() && body->ccdRadius > 0) {
            // Remembers where the centre of mass was before the step; the sweep runs from there to
            // where the step left it.
            m_Swept.emplace_back(body, native.getWorldTransform().getOrigin());
        }
    }
    // Swept in id order: a stopped body is in the way of the ones swept after it.
    std::sort(m_Swept.begin(), m_Swept.end(),
              [](const auto& x, const auto& y) { return x.first->id < y.first->id; });
    // No substeps: one Bullet step of exactly the given length.
    m_World.stepSimulation(step, 0, step);
    for (const auto& [body, from] : m_Swept) {
        btRigidBody& native = *body->body;
        const btTransform after = native.getWorldTransform();
        const btVector3 motion = after.getOrigin() - from;
        // Compares squared lengths. With a thinnest half size of 0.05 and a step of 0.02 s, a body
        // at 10 m/s moves 0.2 and is swept, while one at 2 m/s moves 0.04 and is skipped.
        if (motion.length2() <= native.getCcdSquareMotionThreshold()) {
            continue;
        }
        // Each shape is swept along the body's motion; the body stops where the first one touches.
        const btTransform start(after.getRotation(), from);
        // Fraction of the motion that is free; 1 means that no shape hit anything.
        btScalar first = 1;
        for (int i = 0; i < body->compound->getNumChildShapes(); ++i) {
            const auto* shape = static_cast<const btConvexShape*>(body->compound->getChildShape(i));
            const btTransform& local = body->compound->getChildTransform(i);
            SweepCallback callback(native, (start * local).getOrigin(), (after * local).getOrigin());
            m_World.convexSweepTest(shape, start * local, after * local, callback, 0);
            if (callback.hasHit()) {
                first = std::min(first, callback.m_closestHitFraction);
            }
        }
        if (first < 1) {
            // Just past the touch, so the next step finds the contact and resolves it.
            constexpr btScalar INTO = 0.005f;
            // The fixed depth is turned into a fraction of the motion. For a motion of 0.2 and a
            // hit at 0.5 this gives 0.5 + 0.005 / 0.2 = 0.525. The cap at 1 keeps the body from
            // going beyond where the step put it.
            first = std::min(first + INTO / motion.length(), btScalar(1));
            const btTransform stopped(after.getRotation(), from + motion * first);
            native.setWorldTransform(stopped);
            native.setInterpolationWorldTransform(stopped);
            // Bodies later in the list are swept against these bounds, so they must already show
            // the stopped place.
            m_World.updateSingleAabb(&native);
        }
    }
}

// Tells a caller that the contacts from its last CollectContacts still hold. The skin must match
// exactly, because it decides which points were kept.
bool BulletBackend::ContactsUnchanged(float skin) const {
    return !m_ContactsStale && skin == m_CollectedSkin;
}

// Fills out with one entry per pair of touching children, each pointing to a run of points in
// out.points. It also clears the stale mark, which is why this const method writes to members.
void BulletBackend::CollectContacts(float skin, BackendContacts& out) const {
    out.Clear();
    m_ContactsStale = false;
    m_CollectedSkin = skin;
    struct Point {
        int index0;
        int index1;
        BackendContactPoint point;
    };
    // Reused from step to step: a step allocates nothing for its contacts.
    static thread_local std::vector<Point> points;
    const int manifolds = m_Dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold =
            const_cast<btCollisionDispatcher&>(m_Dispatcher).getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        points.clear();
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& contact = manifold->getContactPoint(i);
            // Distance is negative where surfaces overlap, so skin is the widest gap that still
            // counts: at a skin of 0.01, a gap of 0.004 is kept and one of 0.02 dropped.
            if (contact.getDistance() >= skin) {
                continue;
            }
            const btVector3 middle = (contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * 0.5f;
            points.push_back({std::max(contact.m_index0, 0),
                              std::max(contact.m_index1, 0),
                              {ToEngine(middle), ToEngine(contact.m_normalWorldOnB), contact.getDistance()}});
        }
        if (points.empty()) {
            continue;
        }
        // Brings the points of one child pair together, which the grouping below depends on, and
        // puts the deepest point of each pair first.
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
            if (a.index0 != b.index0) {
                return a.index0 < b.index0;
            }
            if (a.index1 != b.index1) {
                return a.index1 < b.index1;
            }
            return a.point.separation < b.point.separation;
        });
        const auto a = static_cast<BodyId>(manifold->getBody0()->getUserIndex());
        const auto b = static_cast<BodyId>(manifold->getBody1()->getUserIndex());
        const bool resting = !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A new pair starts whenever either child changes. Points with children (0,0), (0,0),
            // (0,1), (0,1) in an empty output give two pairs, starting at points 0 and 2 with two
            // points each.
            if (i == 0 || points[i].index0 != points[i - 1].index0 ||
                points[i].index1 != points[i - 1].index1) {
                out.pairs.push_back({a, points[i].index0, b, points[i].index1,
                                     static_cast<std::uint32_t>(out.points.size()), 0, resting});
            }
            out.points.push_back(points[i].point);
            ++out.pairs.back().pointCount;
        }
    }
}

namespace {

// Keeps the nearest hit that the caller accepts. Bodies are added with filters that let rays
// through to all of them, so triggers reach m_Accept as well and the caller decides.
struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredClosestRay(const btVector3& from, const btVector3& to,
                       const std::function<bool(BodyId, int)>& accept)
        : ClosestRayResultCallback(from, to), m_Accept(accept) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Compound shapes name the child that was hit in the triangle index.
        const int child = result.m_localShapeInfo ? std::max(result.m_localShapeInfo->m_triangleIndex, 0) : 0;
        const auto id = static_cast<BodyId>(result.m_collisionObject->getUserIndex());
        if (!m_Accept(id, child)) {
            // Handing back the current fraction leaves the search range unchanged, so the ray goes
            // on through a refused shape to whatever lies behind it.
            return m_closestHitFraction;
        }
        // Bullet reports hits nearer than the closest so far, so the last accepted child belongs
        // to the final hit.
        m_Child = child;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const std::function<bool(BodyId, int)>& m_Accept;
    int m_Child = 0;
};

} // namespace

// Finds the nearest accepted hit along a direction of any non-zero length. A zero direction or a
// distance that is not positive gives no hit; the negated comparison also rejects NaN.
std::optional<BackendRayHit> BulletBackend::Raycast(const Vector3& origin, const Vector3& direction,
                                                    float maxDistance,
                                                    const std::function<bool(BodyId, int)>& accept) const {
    const float length = glm::length(direction);
    if (length <= 0 || !(maxDistance > 0)) {
        return std::nullopt;
    }
    // An infinite distance would give an endpoint that cannot be computed with, so the ray is
    // capped.
    const float distance = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * distance);
    FilteredClosestRay callback(from, to, accept);
    m_World.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    BackendRayHit hit;
    hit.body = static_cast<BodyId>(callback.m_collisionObject->getUserIndex());
    hit.child = callback.m_Child;
    hit.point = ToEngine(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToEngine(callback.m_hitNormalWorld));
    // The fraction refers to the capped length: 0.25 of a ray of 20 gives a distance of 5.
    hit.distance = callback.m_closestHitFraction * distance;
    return hit;
}

} // namespace engine
