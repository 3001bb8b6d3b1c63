// Trigger volumes: enter and exit once per pass, the layer matrix, and callbacks that tear things down.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // A 1 m trigger cube at x = 2 and a ball flying through it along x at 5 m/s, gravity off.
    void Build() {
        volume = &Box("Volume", Vector3(2, 0, 0), Vector3(1), false);
        volume->GetComponent<Collider>()->SetIsTrigger(true);
        ball = &GameObject::Create("Ball");
        ball->AddComponent<SphereCollider>().SetRadius(0.2f);
        Rigidbody& body = ball->AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(5, 0, 0));
        Record(*volume);
        Record(*ball);
    }
    GameObject* volume = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(TriggerTest, BodyPassingThroughReportsEnterOnceStaysAndExitOnce) {
    Build();
    Seconds(1.0);
    ASSERT_GT(ball->GetTransform().Position().x, 4.0f) << "a trigger must not stop the ball";
    for (const char* side : {"Volume", "Ball"}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Count(side, "TriggerEnter"), 1);
        EXPECT_EQ(Count(side, "TriggerExit"), 1);
        EXPECT_GT(Count(side, "TriggerStay"), 3);
        EXPECT_EQ(Count(side, "CollisionEnter"), 0);
    }
    EXPECT_EQ(First("Volume", "TriggerEnter")->other, "Ball");
    EXPECT_EQ(First("Ball", "TriggerEnter")->other, "Volume");
    EXPECT_LT(First("Volume", "TriggerEnter")->frame, First("Volume", "TriggerExit")->frame);
    // Enter when the ball's front reaches the face at x = 1.5 (ball centre 1.3, at t ≈ 0.26 s).
    EXPECT_NEAR(static_cast<double>(First("Volume", "TriggerEnter")->frame) * Time::FIXED_DELTA_TIME, 0.28,
                0.05);
}

TEST_F(TriggerTest, KinematicBodyInsideAStaticTriggerIsReported) {
    Build();
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ball->GetTransform().SetPosition(Vector3(2, 0, 0));
    Steps(3);
    EXPECT_EQ(Count("Volume", "TriggerEnter"), 1);
}

TEST_F(TriggerTest, BodyWhoseOnlyColliderIsATriggerFallsAndReports) {
    Record(Floor(-2.0f));
    GameObject& pickup = Box("Pickup", Vector3(0, 0, 0), Vector3(0.5f), true);
    pickup.GetComponent<Collider>()->SetIsTrigger(true);
    Record(pickup);
    Seconds(1.0);
    EXPECT_LT(pickup.GetTransform().Position().y, -3.0f) << "a trigger holds nothing up, itself included";
    EXPECT_EQ(Count("Pickup", "TriggerEnter", "Floor"), 1);
    EXPECT_EQ(Count("Floor", "TriggerEnter", "Pickup"), 1);
    EXPECT_EQ(Count("Pickup", "CollisionEnter"), 0);
}

TEST_F(TriggerTest, StaticColliderInsideAStaticTriggerReportsNothing) {
    Build();
    DestroyImmediate(ball->GetComponent<Rigidbody>());
    ball->GetTransform().SetPosition(Vector3(2, 0, 0));
    Steps(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, LayersTheMatrixSeparatesReportNothing) {
    struct Case {
        const char* name;
        int ballLayer;
        bool separate;
    };
    for (const Case& c : {Case{"matrix off", Layers::PLAYER, true},
                          Case{"IgnoreCollision", Layers::IGNORE_COLLISION, false}}) {
        SCOPED_TRACE(c.name);
        Build();
        volume->SetLayer(Layers::PROP);
        ball->SetLayer(c.ballLayer);
        if (c.separate) {
            Layers::SetCollision(Layers::PLAYER, Layers::PROP, false);
        }
        Seconds(1.0);
        EXPECT_GT(ball->GetTransform().Position().x, 4.0f);
        EXPECT_TRUE(journal.empty());
        runtime.GetScene().DestroyAll();
        journal.clear();
        Layers::Reset();
    }
}

TEST_F(TriggerTest, MatrixChangedWhileOverlappingEndsAndRestartsThePair) {
    Build();
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    ball->GetTransform().SetPosition(Vector3(2, 0, 0));
    Steps(2);
    ASSERT_EQ(Count("Volume", "TriggerEnter"), 1);
    Layers::SetCollision(Layers::DEFAULT, Layers::DEFAULT, false);
    Steps(2);
    EXPECT_EQ(Count("Volume", "TriggerExit"), 1);
    Layers::SetCollision(Layers::DEFAULT, Layers::DEFAULT, true);
    Steps(2);
    EXPECT_EQ(Count("Volume", "TriggerEnter"), 2);
}

// What a callback does to whom, and whether the volume hears the ball leave.
struct TeardownCase {
    const char* name;
    bool destroy;    // Destroy, or SetActive(false)
    bool onTheBall;  // act on the ball (the other party), or on the volume (the receiver itself)
    int volumeExits; // exits the volume hears afterwards
};

class TriggerTeardownTest : public TriggerTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TriggerTeardownTest, TearingDownInsideTheEnterCallbackIsSafe) {
    const TeardownCase c = GetParam();
    Build();
    volume->GetComponent<ContactRecorder>()->react = [&](const std::string& phase, Collider& other) {
        if (phase != "TriggerEnter") {
            return;
        }
        GameObject& target = c.onTheBall ? other.GetGameObject() : *volume;
        if (c.destroy) {
            Destroy(target);
        } else {
            target.SetActive(false);
        }
    };
    Seconds(1.0);
    EXPECT_EQ(Count("Volume", "TriggerEnter"), 1);
    EXPECT_EQ(Count("Volume", "TriggerStay"), 0);
    EXPECT_EQ(Count("Volume", "TriggerExit"), c.volumeExits);
    EXPECT_EQ(Count("Ball", "TriggerStay"), 0);
    // One side left the world: one backend object is left (the other side's).
    EXPECT_EQ(PhysicsWorld::Ensure().ActorCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerTeardownTest,
                         ::testing::Values(TeardownCase{"DestroyOther", true, true, 0},
                                           TeardownCase{"DeactivateOther", false, true, 1},
                                           TeardownCase{"DestroySelf", true, false, 0},
                                           TeardownCase{"DeactivateSelf", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerRidingOnABodyMovesWithIt) {
    Build();
    // A sensor child of the ball: a trigger that moves with its body without touching its own body.
    GameObject& sensor = Box("Sensor", Vector3(0, 0, 0), Vector3(0.6f), false, &ball->GetTransform());
    sensor.GetComponent<Collider>()->SetIsTrigger(true);
    Record(sensor);
    // The post's bottom (y = 0.25) is inside the sensor's reach (0.3) but above the ball (0.2).
    Record(Box("Post", Vector3(3.5f, 0.35f, 0), Vector3(0.2f), false));
    Seconds(1.0);
    EXPECT_EQ(Count("Sensor", "TriggerEnter", "Post"), 1);
    EXPECT_EQ(Count("Sensor", "TriggerEnter", "Ball"), 0);
    EXPECT_EQ(Count("Ball", "TriggerEnter", "Post"), 1) << "the body's object hears its trigger's events";
    EXPECT_EQ(Count("Post", "TriggerEnter", "Sensor"), 1);
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 0) << "the post is beside the ball's path";
}

} // namespace
} // namespace engine::test
