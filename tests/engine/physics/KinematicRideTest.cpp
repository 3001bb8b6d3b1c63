// Bodies resting on moving things ride along: on a kinematic platform by friction with its velocity, under
// a moved parent by the transform push.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// Moves its kinematic body at a constant velocity with MovePosition, one fixed step at a time.
class Mover : public Component {
public:
    explicit Mover(Vector3 velocity) : m_Velocity(velocity) {}
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.MovePosition(body.Position() + m_Velocity * Time::DeltaTime());
    }

private:
    Vector3 m_Velocity;
};

class KinematicRideTest : public PhysicsFixture {
protected:
    // A kinematic 2 x 0.2 x 2 platform with its top at y = 0.1 and a 0.3 box resting on it.
    void Build(float friction) {
        platform = &Box("Platform", Vector3(0, 0, 0), Vector3(2, 0.2f, 2), true);
        platform->GetComponent<Rigidbody>()->SetIsKinematic(true);
        box = &Box("Box", Vector3(0, 0.25f, 0), Vector3(0.3f), true);
        for (GameObject* object : {platform, box}) {
            object->GetComponent<Collider>()->SetMaterial({friction, 0});
        }
        Seconds(0.5);
    }
    GameObject* platform = nullptr;
    GameObject* box = nullptr;
};

TEST_F(KinematicRideTest, BoxRidesAPlatformMovedWithMovePosition) {
    Build(0.6f);
    const Vector3 start = box->GetTransform().Position();
    ASSERT_NEAR(start.y, 0.25f, 0.02f) << "the box should rest on the platform";
    platform->AddComponent<Mover>(Vector3(1.0f, 0.5f, 0));
    Seconds(1.0);

    const Vector3 platformMoved = platform->GetTransform().Position();
    EXPECT_NEAR(platformMoved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(platformMoved.y, 0.5f, 1e-3f);
    EXPECT_NEAR(platform->GetComponent<Rigidbody>()->Velocity().x, 1.0f, 1e-3f);
    const Vector3 moved = box->GetTransform().Position() - start;
    // Friction (0.6 g) brings the box to the platform's speed within about 0.2 s, so it lags a little.
    EXPECT_NEAR(moved.x, 1.0f, 0.15f);
    EXPECT_NEAR(moved.y, 0.5f, 0.02f) << "the box must stay on the rising platform";
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().x, 1.0f, 0.05f);
}

TEST_F(KinematicRideTest, WithoutFrictionThePlatformSlidesAwayUnderTheBox) {
    Build(0.0f);
    const Vector3 start = box->GetTransform().Position();
    platform->AddComponent<Mover>(Vector3(0.5f, 0, 0));
    Seconds(1.0);
    EXPECT_NEAR(platform->GetTransform().Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(box->GetTransform().Position().x, start.x, 0.02f);
}

TEST_F(KinematicRideTest, BoxRidesATurntableTurnedWithMoveRotation) {
    Build(0.8f);
    box->GetTransform().SetPosition(Vector3(0.6f, 0.25f, 0));
    Seconds(0.3);
    Rigidbody& table = *platform->GetComponent<Rigidbody>();
    float angle = 0;
    for (int step = 0; step < 50; ++step) {
        angle += 1.0f * Time::FIXED_DELTA_TIME;
        table.MoveRotation(glm::angleAxis(angle, Vector3(0, 1, 0)));
        Steps(1);
    }
    EXPECT_NEAR(table.AngularVelocity().y, 1.0f, 1e-2f) << "a kinematic turn reports its spin";
    const Vector3 position = box->GetTransform().Position();
    // Turning about +Y by 1 rad carries (0.6, 0, 0) toward -Z; friction needs a moment to catch up.
    const float carried = std::atan2(-position.z, position.x);
    EXPECT_NEAR(carried, 1.0f, 0.2f);
    EXPECT_NEAR(glm::length(Vector2(position.x, position.z)), 0.6f, 0.05f);
}

TEST_F(KinematicRideTest, BoxParentedUnderAMovedObjectRidesWithIt) {
    GameObject& carrier = GameObject::Create("Carrier");
    Box("Shelf", Vector3(0, 0, 0), Vector3(2, 0.2f, 2), false, &carrier.GetTransform());
    GameObject& box = Box("Box", Vector3(0, 0.25f, 0), Vector3(0.3f), true, &carrier.GetTransform());
    Seconds(0.5);
    const Vector3 rest = box.GetTransform().Position();
    ASSERT_NEAR(rest.y, 0.25f, 0.02f);

    // Like a tween: the carrier's transform moves every frame, outside physics.
    for (int frame = 0; frame < 60; ++frame) {
        carrier.GetTransform().Translate(Vector3(0.02f, 0.01f, 0));
        Frames(1);
    }
    const Vector3 carried = carrier.GetTransform().Position();
    EXPECT_NEAR(carried.x, 1.2f, 1e-4f);
    const Vector3 position = box.GetTransform().Position();
    EXPECT_NEAR(position.x, rest.x + carried.x, 0.02f);
    EXPECT_NEAR(position.y, rest.y + carried.y, 0.02f);
    EXPECT_NEAR(box.GetTransform().LocalPosition().x, rest.x, 0.02f);
}

TEST_F(KinematicRideTest, ReparentingMovesABodyWithItsNewParent) {
    Floor(-5.0f);
    GameObject& board = GameObject::Create("Board");
    GameObject& box = Box("Box", Vector3(0, 0, 0), Vector3(0.3f), true);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(1);
    box.GetTransform().SetParent(&board.GetTransform());
    for (int frame = 0; frame < 10; ++frame) {
        board.GetTransform().Translate(Vector3(0.1f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(box.GetTransform().Position().x, 1.0f, 1e-3f);
    box.GetTransform().SetParent(nullptr);
    board.GetTransform().Translate(Vector3(5, 0, 0));
    Steps(2);
    EXPECT_NEAR(box.GetTransform().Position().x, 1.0f, 1e-3f) << "detached, the box no longer follows";
}

} // namespace
} // namespace engine::test
