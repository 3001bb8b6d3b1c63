// A world where everything sleeps: its steps report what a full look at the contacts would, through
// listeners coming and going, teleports, colliders leaving and joining, and layer changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/MakeBulletBackend.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// Bullet, with a count of full contact collections; told not to trust unchanged contacts, every step
// collects them all.
class CountingBackend final : public IPhysicsBackend {
public:
    // The counter belongs to the caller and is held by reference, so it has to outlive this
    // backend.
    CountingBackend(bool trustUnchanged, int& collections)
        : m_Inner(MakeBulletBackend()), m_TrustUnchanged(trustUnchanged), m_Collections(collections) {}

    // Apart from CollectContacts and ContactsUnchanged, the methods pass straight through to the
    // inner backend, so the simulation is the same in both modes.
    void SetGravity(const Vector3& gravity) override { m_Inner->SetGravity(gravity); }
    void Create(BodyId id, const PairInfo& info, const Pose& pose) override {
        m_Inner->Create(id, info, pose);
    }
    void Destroy(BodyId id) override { m_Inner->Destroy(id); }
    void SetShapes(BodyId id, std::span<const ShapeDesc> shapes) override { m_Inner->SetShapes(id, shapes); }
    void SetPairInfo(BodyId id, const PairInfo& info) override { m_Inner->SetPairInfo(id, info); }
    void RefreshPairs(BodyId id) override { m_Inner->RefreshPairs(id); }
    void SetPose(BodyId id, const Pose& pose) override { m_Inner->SetPose(id, pose); }
    Pose GetPose(BodyId id) const override { return m_Inner->GetPose(id); }
    void MoveKinematic(BodyId id, const Pose& pose, float step) override {
        m_Inner->MoveKinematic(id, pose, step);
    }
    void SetMass(BodyId id, float mass) override { m_Inner->SetMass(id, mass); }
    void SetDamping(BodyId id, float linear, float angular) override {
        m_Inner->SetDamping(id, linear, angular);
    }
    void SetGravityEnabled(BodyId id, bool enabled) override { m_Inner->SetGravityEnabled(id, enabled); }
    void SetFactors(BodyId id, const Vector3& linear, const Vector3& angular) override {
        m_Inner->SetFactors(id, linear, angular);
    }
    Vector3 GetLinearVelocity(BodyId id) const override { return m_Inner->GetLinearVelocity(id); }
    void SetLinearVelocity(BodyId id, const Vector3& velocity) override {
        m_Inner->SetLinearVelocity(id, velocity);
    }
    Vector3 GetAngularVelocity(BodyId id) const override { return m_Inner->GetAngularVelocity(id); }
    void SetAngularVelocity(BodyId id, const Vector3& velocity) override {
        m_Inner->SetAngularVelocity(id, velocity);
    }
    void AddForce(BodyId id, const Vector3& force) override { m_Inner->AddForce(id, force); }
    void AddTorque(BodyId id, const Vector3& torque) override { m_Inner->AddTorque(id, torque); }
    void ApplyTorqueImpulse(BodyId id, const Vector3& impulse) override {
        m_Inner->ApplyTorqueImpulse(id, impulse);
    }
    void RecomputeInertia(BodyId id) override { m_Inner->RecomputeInertia(id); }
    void SetInertiaRotation(BodyId id, const Quaternion& rotation) override {
        m_Inner->SetInertiaRotation(id, rotation);
    }
    Vector3 GetInertiaTensor(BodyId id) const override { return m_Inner->GetInertiaTensor(id); }
    Quaternion GetInertiaRotation(BodyId id) const override { return m_Inner->GetInertiaRotation(id); }
    Vector3 GetCenterOfMass(BodyId id) const override { return m_Inner->GetCenterOfMass(id); }
    bool IsSleeping(BodyId id) const override { return m_Inner->IsSleeping(id); }
    void Wake(BodyId id) override { m_Inner->Wake(id); }
    void Sleep(BodyId id) override { m_Inner->Sleep(id); }
    void Step(float step) override { m_Inner->Step(step); }
    void CollectContacts(float skin, BackendContacts& out) const override {
        // Allowed in a const method because the member is a reference and the counter lies outside
        // the object.
        ++m_Collections;
        m_Inner->CollectContacts(skin, out);
    }
    bool ContactsUnchanged(float skin) const override {
        // With trust off this answers false without asking Bullet, which forces the full
        // collection that serves as the yardstick.
        return m_TrustUnchanged && m_Inner->ContactsUnchanged(skin);
    }
    std::optional<BackendRayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         const std::function<bool(BodyId, int)>& accept) const override {
        return m_Inner->Raycast(origin, direction, maxDistance, accept);
    }

private:
    std::unique_ptr<IPhysicsBackend> m_Inner;
    bool m_TrustUnchanged;
    int& m_Collections;
};

// Every field of a journal entry, floats exactly.
std::string Describe(const ContactEntry& entry) {
    // The frame number goes in first, so an event reported a step early or late counts as a
    // difference too.
    std::string text =
        std::to_string(entry.frame) + " " + entry.receiver + " " + entry.phase + " " + entry.other;
    char number[32];
    const auto add = [&](float value) {
        // Hexadecimal floats lose nothing, so texts match only when the values do; rounded
        // decimals could hide a small drift. Widening to double is exact, and a float written this
        // way fits the buffer easily.
        std::snprintf(number, sizeof number, " %a", static_cast<double>(value));
        text += number;
    };
    for (const ContactPoint& point : entry.points) {
        for (int i = 0; i < 3; ++i) {
            add(point.point[i]);
            add(point.normal[i]);
        }
        add(point.separation);
    }
    for (int i = 0; i < 3; ++i) {
        add(entry.relativeVelocity[i]);
    }
    return text + (entry.otherHasBody ? " body" : "");
}

// What one run of Script yields. The backend raises collections through a reference while the run
// lasts, to be compared with steps. The sleep flag starts true and, once false, stays false.
struct Journal {
    std::vector<std::string> journal;
    int steps = 0;
    int collections = 0;
    bool asleepBeforeEachChange = true;
};

// Script builds its own runtime, recorder list and counters, so two runs differ only in whether
// unchanged contacts are trusted and their journals can be compared entry by entry.
class SettledWorldTest : public PhysicsFixture {
protected:
    // A room that settles, then is changed in one way after another, each time after everything slept.
    static Journal Script(bool trustUnchanged) {
        Journal run;
        // Declared before the runtime, like run, so that both outlive the recorders and the
        // backend that write into them.
        std::vector<ContactEntry> entries;
        Runtime fresh(std::make_unique<VirtualClock>(0));
        // This has to come before the first collider, which would otherwise create a world with
        // the default backend and leave nothing counted.
        fresh.AddSystem(std::make_unique<PhysicsWorld>(
            std::make_unique<CountingBackend>(trustUnchanged, run.collections)));
        GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 30), false);
        floor.AddComponent<ContactRecorder>(entries);
        GameObject& bottom = Box("Bottom", Vector3(0, 0.5f, 0), Vector3(1), true);
        bottom.AddComponent<ContactRecorder>(entries);
        // Top has no recorder yet; the first change below gives it one while it sleeps.
        GameObject& top = Box("Top", Vector3(0, 1.5f, 0), Vector3(1), true);
        GameObject& ball = GameObject::Create("Ball");
        ball.GetTransform().SetPosition(Vector3(3, 0.5f, 0));
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<ContactRecorder>(entries);
        // As a 2 m cube the zone spans x from -4 to -2 and y from -0.5 to 1.5, so Inside drops
        // 0.25 m to the floor and rests within the trigger.
        GameObject& zone = Box("Zone", Vector3(-3, 0.5f, 0), Vector3(2), false);
        zone.GetComponent<Collider>()->SetIsTrigger(true);
        zone.AddComponent<ContactRecorder>(entries);
        GameObject& inside = Box("Inside", Vector3(-3, 0.5f, 0), Vector3(0.5f), true);
        inside.AddComponent<ContactRecorder>(entries);
        // The shelf hangs below a parent so that it can be moved without touching its own
        // transform. Its top is at y = 1.0, and Perched falls 0.2 m onto it.
        GameObject& shelfRoot = GameObject::Create("ShelfRoot");
        shelfRoot.GetTransform().SetPosition(Vector3(6, 0, 0));
        GameObject& shelf =
            Box("Shelf", Vector3(6, 0.9f, 0), Vector3(2, 0.2f, 2), false, &shelfRoot.GetTransform());
        GameObject& perched = Box("Perched", Vector3(6, 1.5f, 0), Vector3(0.6f), true);
        perched.AddComponent<ContactRecorder>(entries);

        const auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) {
                fresh.Step(Time::FIXED_DELTA_TIME);
                ++run.steps;
            }
        };
        // Tells whether the listed bodies are at rest. Inactive objects are passed over, since Top
        // is switched off between two of the changes.
        const auto asleep = [&] {
            for (const GameObject* object : {&bottom, &top, &ball, &inside, &perched}) {
                const Rigidbody* body = object->GetComponent<Rigidbody>();
                if (object->ActiveInHierarchy() && body != nullptr && !body->IsSleeping()) {
                    return false;
                }
            }
            return true;
        };
        // The order matters: Top goes off before it comes back, the zone leaves its layer before
        // returning, and the shelf is lowered before it is destroyed. Lowering the root by 0.3
        // takes the shelf's top from 1.0 to 0.7, so Perched has to wake and follow. The lambdas
        // hold references to the locals above and must run while those live.
        const std::function<void()> changes[] = {
            [&] { top.AddComponent<ContactRecorder>(entries); },
            [&] { Destroy(ball.GetComponent<ContactRecorder>()); },
            [&] { ball.GetTransform().SetPosition(Vector3(4, 0.5f, 1)); },
            [&] { shelfRoot.GetTransform().SetPosition(Vector3(6, -0.3f, 0)); },
            [&] { top.SetActive(false); },
            [&] { top.SetActive(true); },
            [&] { zone.SetLayer(Layers::IGNORE_COLLISION); },
            [&] { zone.SetLayer(Layers::DEFAULT); },
            [&] {
                // A new body enters a sleeping room, its underside 0.5 m above the floor, so it
                // falls and makes fresh contacts.
                Box("Dropped", Vector3(-6, 1.0f, 0), Vector3(1), true).AddComponent<ContactRecorder>(entries);
            },
            [&] { bottom.GetComponent<Rigidbody>()->WakeUp(); },
            [&] { Destroy(shelf); },
            [&] { Destroy(zone.GetComponent<Collider>()); },
        };
        // At 0.02 s a step this is 4 s to settle, and the 175 steps after each change are 3.5 s.
        steps(200);
        for (const auto& change : changes) {
            // Checked before the change, because a room still moving would collect contacts anyway
            // and the change would prove nothing about sleep.
            run.asleepBeforeEachChange = run.asleepBeforeEachChange && asleep();
            change();
            steps(175);
        }
        for (const ContactEntry& entry : entries) {
            run.journal.push_back(Describe(entry));
        }
        // Clears the scene while the runtime, the recorder list and the counters are still alive.
        fresh.GetScene().DestroyAll();
        return run;
    }
};

TEST_F(SettledWorldTest, ASleepingWorldReportsWhatAFullLookAtItsContactsWould) {
    const Journal full = Script(false);
    const Journal settled = Script(true);
    EXPECT_TRUE(settled.asleepBeforeEachChange) << "every change should find the room asleep";
    // Confirms that the reference run really looked at its contacts in every step; otherwise two
    // shortcuts would be compared with each other.
    ASSERT_EQ(full.collections, full.steps);
    // Script takes 200 + 12 × 175 = 2300 steps, so the trusting run has to collect in fewer than
    // 1150.
    EXPECT_LT(settled.collections, settled.steps / 2) << "most steps of a sleeping room look at nothing";
    // Two empty journals would also be equal, so a minimum size is required first.
    ASSERT_GT(full.journal.size(), 5000u);
    // Equal sizes make the shared index below valid. The loop then stops at the first difference.
    ASSERT_EQ(settled.journal.size(), full.journal.size());
    for (std::size_t i = 0; i < full.journal.size(); ++i) {
        ASSERT_EQ(settled.journal[i], full.journal[i]) << "entry " << i;
    }
}

TEST_F(SettledWorldTest, AListenerJoiningOrLeavingASleepingObjectIsHeardAtTheNextStep) {
    // The collider sits on a child of the body: both the child's object and the body's object hear. A
    // component built by hand (as templates do) counts as overriding every callback.
    struct Case {
        const char* where;
        bool onBody;
        bool builtByHand;
    };
    for (const Case& c : {Case{"on the collider's object", false, false},
                          Case{"on the body's object", true, false}, Case{"built by hand", true, true}}) {
        SCOPED_TRACE(c.where);
        // The floor gets no recorder, so the journal stays empty until the listener under test
        // joins.
        Floor();
        GameObject& body = GameObject::Create("Body");
        body.GetTransform().SetPosition(Vector3(0, 0.5f, 0));
        body.AddComponent<Rigidbody>();
        GameObject& shape = Box("Shape", Vector3(0, 0.5f, 0), Vector3(1), false, &body.GetTransform());
        Seconds(3.5);
        ASSERT_TRUE(body.GetComponent<Rigidbody>()->IsSleeping());
        ASSERT_TRUE(journal.empty());
        GameObject& listener = c.onBody ? body : shape;
        Component& recorder = c.builtByHand
                                  ? listener.AddComponent(std::make_unique<ContactRecorder>(journal))
                                  : Record(listener);
        // The touch began long before the listener came, so it hears a stay in each of the three
        // steps, the first included.
        Steps(3);
        EXPECT_EQ(Count(listener.Name(), "CollisionStay", "Floor"), 3);
        recorder.SetEnabled(false);
        Steps(2);
        EXPECT_EQ(Count(listener.Name(), "CollisionStay", "Floor"), 3) << "a disabled listener hears nothing";
        recorder.SetEnabled(true);
        // One step after enabling raises the total from 3 to 4: the two silent steps are not made
        // up for.
        Steps(1);
        EXPECT_EQ(Count(listener.Name(), "CollisionStay", "Floor"), 4);
        // Removes the component at once, before the next step. The recorder reference must not be
        // used after this.
        DestroyImmediate(&recorder);
        Steps(3);
        EXPECT_EQ(Count(listener.Name(), "CollisionStay", "Floor"), 4)
            << "a destroyed listener hears nothing";
        // Listeners joining and leaving must not wake the body, or the reports would come from a
        // moving world.
        EXPECT_TRUE(body.GetComponent<Rigidbody>()->IsSleeping());
        runtime.GetScene().DestroyAll();
        // Two of the cases listen on an object of the same name, so old entries would spoil the
        // next counts.
        journal.clear();
    }
}

TEST_F(SettledWorldTest, AColliderMovedUnderAListeningBodyIsHeardByIt) {
    Floor();
    GameObject& holder = Box("Holder", Vector3(-1, 0.5f, 0), Vector3(1), true);
    Record(holder);
    GameObject& other = GameObject::Create("Other");
    // The two 1 m shapes stand 2 m apart, leaving a gap of 1 m, so each touches the floor and not
    // the other.
    other.GetTransform().SetPosition(Vector3(1, 0.5f, 0));
    other.AddComponent<Rigidbody>();
    GameObject& shape = Box("Shape", Vector3(1, 0.5f, 0), Vector3(1), false, &other.GetTransform());
    Seconds(3.5);
    ASSERT_TRUE(holder.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(other.GetComponent<Rigidbody>()->IsSleeping());
    // Drops the entries from settling, so the counts cover just the two steps that follow.
    journal.clear();
    Steps(2);
    EXPECT_EQ(Count("Holder", "CollisionStay", "Floor"), 2) << "only its own shape";
    shape.GetTransform().SetParent(&holder.GetTransform());
    journal.clear();
    Steps(2);
    // Stays are counted per pair of colliders: 2 steps × 2 shapes = 4. The moved shape's pair with
    // the floor goes on as a stay from the first step.
    EXPECT_EQ(Count("Holder", "CollisionStay", "Floor"), 4) << "both shapes are its own now";
}

TEST_F(SettledWorldTest, AColliderLeavingASleepingStackEndsOnlyItsPairs) {
    Record(Floor());
    GameObject& bottom = Box("Bottom", Vector3(0, 0.5f, 0), Vector3(1), true);
    Record(bottom);
    GameObject& top = Box("Top", Vector3(0, 1.5f, 0), Vector3(1), true);
    Seconds(3.5);
    ASSERT_TRUE(bottom.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(top.GetComponent<Rigidbody>()->IsSleeping());
    journal.clear();
    // Top leaves while the stack sleeps. Its pair must end with a single exit, and the pair of
    // Bottom and Floor must still report in each of the 5 steps.
    top.SetActive(false);
    Steps(5);
    EXPECT_EQ(Count("Bottom", "CollisionExit", "Top"), 1);
    EXPECT_EQ(Count("Bottom", "CollisionStay", "Top"), 0);
    EXPECT_EQ(Count("Bottom", "CollisionStay", "Floor"), 5);
    EXPECT_EQ(Count("Floor", "CollisionStay", "Bottom"), 5);
    top.SetActive(true);
    // The first step reports the enter and the second the stay, hence one of each.
    Steps(2);
    EXPECT_EQ(Count("Bottom", "CollisionEnter", "Top"), 1) << "back where it was, it touches again";
    EXPECT_EQ(Count("Bottom", "CollisionStay", "Top"), 1);
}

TEST_F(SettledWorldTest, ASleepingBodysPointsFollowItsSupportMovedByAParent) {
    GameObject& root = GameObject::Create("Root");
    // The top face is at -0.5 + 0.5 = 0, where the box's underside starts.
    Box("Shelf", Vector3(0, -0.5f, 0), Vector3(4, 1, 4), false, &root.GetTransform());
    GameObject& box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
    Record(box);
    Seconds(3.5);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_FALSE(journal.empty());
    EXPECT_NEAR(journal.back().points.front().point.y, 0.0f, 0.02f);
    // Moving the parent takes the shelf's top to -0.4, so the box has to wake, drop and rest with
    // its centre at -0.4 + 0.5 = 0.1.
    root.GetTransform().SetPosition(Vector3(0, -0.4f, 0));
    Seconds(3.5);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping()) << "asleep again, lower";
    EXPECT_NEAR(box.GetTransform().Position().y, 0.1f, 0.02f);
    // The last entry comes from a step in which the box already slept, so its points show what a
    // settled world reports. Points kept from before the move would still read y = 0.
    ASSERT_EQ(journal.back().phase, "CollisionStay");
    for (const ContactPoint& point : journal.back().points) {
        EXPECT_NEAR(point.point.y, -0.4f, 0.02f) << "points of the old height";
    }
}

} // namespace
} // namespace engine::test
