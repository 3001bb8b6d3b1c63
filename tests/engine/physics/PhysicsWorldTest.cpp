// The world as a runtime system: one per runtime, stepping only with game time.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/physics/bullet/MakeBulletBackend.h"

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

class PhysicsWorldTest : public PhysicsFixture {};

int g_MadeBackends = 0;

std::unique_ptr<IPhysicsBackend> CountedBullet() {
    ++g_MadeBackends;
    return MakeBulletBackend();
}

// Puts the program's own choice back whatever the test did.
struct MakerScope {
    // Being a destructor, this also runs when a failed ASSERT or an exception ends the test early;
    // a null maker left behind would make a later first Ensure throw.
    ~MakerScope() { PhysicsWorld::SetBackendMaker(&MakeBulletBackend); }
};

TEST_F(PhysicsWorldTest, EnsureMakesTheWorldOverTheChosenBackendAndRefusesWithoutOne) {
    MakerScope restore;
    PhysicsWorld::SetBackendMaker(&CountedBullet);
    g_MadeBackends = 0;
    PhysicsWorld::Ensure();
    PhysicsWorld::Ensure();
    EXPECT_EQ(g_MadeBackends, 1) << "one world, one backend";

    // A fresh runtime becomes the current one and has no world yet, so Ensure has to ask the
    // maker. In the fixture's runtime it would return the existing world and never notice the null
    // maker.
    Runtime other(std::make_unique<VirtualClock>(0));
    PhysicsWorld::SetBackendMaker(nullptr);
    EXPECT_THROW(PhysicsWorld::Ensure(), std::logic_error);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr) << "nothing half made";
}

TEST_F(PhysicsWorldTest, EachRuntimeHasItsOwnWorld) {
    EXPECT_EQ(PhysicsWorld::Current(), nullptr) << "nothing made one yet";
    GameObject& box = Box("Box", Vector3(0, 5, 0), Vector3(1), true);
    PhysicsWorld* first = PhysicsWorld::Current();
    ASSERT_NE(first, nullptr) << "the first collider creates it";
    EXPECT_EQ(&PhysicsWorld::Ensure(), first);
    EXPECT_EQ(runtime.FindSystem<PhysicsWorld>(), first);
    {
        // While this runtime lives, the static PhysicsWorld and GameObject calls act on it; the
        // end of the block hands them back to the fixture's runtime.
        Runtime other(std::make_unique<VirtualClock>(0));
        GameObject& stranger = GameObject::Create("Stranger");
        stranger.AddComponent<BoxCollider>();
        stranger.AddComponent<Rigidbody>();
        EXPECT_NE(&PhysicsWorld::Ensure(), first);
        EXPECT_EQ(PhysicsWorld::Ensure().ActorCount(), 1u);
        other.Step(0.5);
    }
    EXPECT_EQ(&PhysicsWorld::Ensure(), first);
    EXPECT_EQ(first->ActorCount(), 1u);
    Seconds(0.5);
    // Free fall for 0.5 s covers about 0.5 · 9.81 · 0.25 = 1.2 m, so the box should be near y =
    // 3.8, below the limit of 4.
    EXPECT_LT(box.GetTransform().Position().y, 4.0f) << "the first runtime's world still steps";
}

TEST_F(PhysicsWorldTest, NoStepsAtTimeScaleZero) {
    Record(Floor());
    GameObject& box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
    GameObject& ball = Box("Falling", Vector3(5, 5, 0), Vector3(1), true);
    Seconds(0.2);
    const int stays = Count("Floor", "CollisionStay");
    ASSERT_GT(stays, 0);
    const Vector3 held = ball.GetTransform().Position();
    Time::SetTimeScale(0);
    // Frames go by but no game time does, so no step may run: the stay count stands still and the
    // position can be compared exactly.
    Frames(30);
    EXPECT_EQ(Count("Floor", "CollisionStay"), stays);
    EXPECT_EQ(ball.GetTransform().Position(), held);
    Time::SetTimeScale(1);
    Seconds(0.2);
    EXPECT_LT(ball.GetTransform().Position().y, held.y);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, GravityIsTheWorldsAndCanChange) {
    GameObject& box = Box("Box", Vector3(0), Vector3(1), true);
    EXPECT_EQ(PhysicsWorld::Ensure().Gravity(), Vector3(0, -9.81f, 0));
    // Set before the first step, so the default pull leaves no trace in y, and 2 m/s² over one
    // second gives 2 m/s along x.
    PhysicsWorld::Ensure().SetGravity(Vector3(2, 0, 0));
    Seconds(1.0);
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->Velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->Velocity().y, 0.0f, 1e-6f);
}

} // namespace
} // namespace engine::test
