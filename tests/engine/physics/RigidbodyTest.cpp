// Rigidbody: force modes, freeze flags, drag, angular speed cap, kinematic switching, sleep, inertia.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// Checks Rigidbody against values worked out by hand from the fixed step of 0.02 s. Most tests
// start from FloatingBox, set a velocity, force or flag, advance with Steps or Seconds, and
// compare the state read back with the closed formula. Forces and move requests act in the step
// that follows, whereas setters such as the angular speed cap, Sleep and the inertia resets show
// at once, so the place of each Steps call is part of what is tested. The later tests derive mass
// properties from the colliders below the body.
class RigidbodyTest : public PhysicsFixture {
protected:
    // A free-floating 1 m box of mass 2, gravity off.
    Rigidbody& FloatingBox(const std::string& name = "Box") {
        Rigidbody& body = *Box(name, Vector3(0, 0, 0), Vector3(1), true).GetComponent<Rigidbody>();
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        // Without this, drag could eat into the spin that the torque tests expect to the last
        // digits.
        body.SetAngularDrag(0);
        return body;
    }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step from (10, 0, 0) on a 2 kg body
    };
    const float dt = Time::FIXED_DELTA_TIME;
    // With a step of 0.02 s the expected speeds are 0.1, 0.2, 5 and 10 m/s: Force and Impulse
    // divide by the mass of 2, Force and Acceleration multiply by the step.
    for (const Case& c :
         {Case{ForceMode::Force, 10.0f / 2.0f * dt}, Case{ForceMode::Acceleration, 10.0f * dt},
          Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = FloatingBox();
        body.AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_FLOAT_EQ(body.Velocity().x, 0.0f) << "forces act in the next step";
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f);
        // No force is added before this second step. One that lingered would double the speed, for
        // example from 0.1 to 0.2 in the Force case.
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << "a force lasts one step";
        // Each case makes its box at the origin, so the old one has to go or the two would overlap
        // and push each other.
        runtime.GetScene().DestroyAll();
    }
}

TEST_F(RigidbodyTest, TorqueModesAndOffCentreForcesTurnTheBody) {
    // The 1 m cube of 2 kg has I = m/6 = 1/3 about every axis.
    struct Case {
        ForceMode mode;
        float torque;
        float expected; // angular speed about z after one step
    };
    const float dt = Time::FIXED_DELTA_TIME;
    // Dividing by I = 1/3 is the same as multiplying by 3, so the results are 0.06, 0.1, 3 and 4
    // rad/s. Only Force and Impulse feel the inertia, and all four stay below the default cap of
    // 7.
    for (const Case& c :
         {Case{ForceMode::Force, 1.0f, 3.0f * dt}, Case{ForceMode::Acceleration, 5.0f, 5.0f * dt},
          Case{ForceMode::Impulse, 1.0f, 3.0f}, Case{ForceMode::VelocityChange, 4.0f, 4.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = FloatingBox();
        body.AddTorque(Vector3(0, 0, c.torque), c.mode);
        Steps(1);
        EXPECT_NEAR(body.AngularVelocity().z, c.expected, 1e-3f);
        runtime.GetScene().DestroyAll();
    }
    Rigidbody& body = FloatingBox();
    body.SetMaxAngularVelocity(50);
    // Pushed up at its right edge: it rises and turns counter-clockwise about z.
    body.AddForceAtPosition(Vector3(0, 1, 0), Vector3(1, 0, 0), ForceMode::VelocityChange);
    // The lever (1, 0, 0) crossed with the push (0, 1, 0) gives (0, 0, 1). VelocityChange leaves
    // out inertia as well as mass, so the spin is 1 rad/s; a real impulse of 2 N·s there would
    // give 2 × 3 = 6.
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityActsOnlyWhenUsed) {
    Rigidbody& falling = FloatingBox("Falling");
    falling.SetUseGravity(true);
    Rigidbody& floating = FloatingBox("Floating");
    // Both boxes are made at the origin, so this one moves aside before the first step to keep
    // contact out of the result.
    floating.GetTransform().SetPosition(Vector3(5, 0, 0));
    Seconds(1.0);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floating.Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(floating.Position().y, 0.0f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody& body = FloatingBox();
    body.SetUseGravity(true);
    // Gravity, an upward speed of 5 and a torque all push against the frozen axes, while x stays
    // free and covers 1 m/s × 0.5 s = 0.5 m.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.SetVelocity(Vector3(1, 5, 0));
    body.AddTorque(Vector3(0, 0, 10), ForceMode::VelocityChange);
    Seconds(0.5);
    EXPECT_NEAR(body.Position().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(body.Position().y, 0.0f);
    EXPECT_FLOAT_EQ(body.AngularVelocity().z, 0.0f);
    // Quaternion takes w first, so this is the identity. The absolute value is needed because q
    // and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(body.Rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
    Rigidbody& body = FloatingBox();
    body.SetDrag(2.0f);
    body.SetVelocity(Vector3(10, 0, 0));
    Steps(25);
    // Each step divides the speed by 1 + 2 × 0.02 = 1.04, which leaves about 3.751 after 25 steps.
    // Continuous decay would give 10/e, about 3.679, and fail the tolerance.
    const float expected = 10.0f / std::pow(1.0f + 2.0f * Time::FIXED_DELTA_TIME, 25.0f);
    EXPECT_NEAR(body.Velocity().x, expected, 1e-3f);
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByMaxAngularVelocity) {
    Rigidbody& body = FloatingBox();
    body.SetAngularVelocity(Vector3(0, 0, 100));
    // No step has run yet, so the cap applies in the setter itself.
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 7.0f, 1e-4f) << "default cap of 7 rad/s";
    body.SetMaxAngularVelocity(50.0f);
    // The speed is 7 here, and adding 100 goes far past the new cap, so the step has to clamp it
    // to 50.
    body.AddTorque(Vector3(0, 0, 100), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 50.0f, 1e-3f);
    // A free box about a principal axis keeps spinning: about 50 rad/s × 0.1 s.
    Steps(4);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 50.0f, 1e-2f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityUntilSwitchedBack) {
    Rigidbody& body = FloatingBox();
    body.SetUseGravity(true);
    body.SetIsKinematic(true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(body.Position().y, 0.0f);
    body.SetIsKinematic(false);
    Seconds(0.5);
    // Half a second of free fall gives about 1.27 m and 4.9 m/s; the bounds are loose on purpose
    // of showing only that the body falls again.
    EXPECT_LT(body.Position().y, -1.0f);
    EXPECT_LT(body.Velocity().y, -4.0f);
    // Becoming kinematic in mid-fall must drop the speed of nearly 5 m/s, or the body would drift
    // on from the held height.
    body.SetIsKinematic(true);
    const float held = body.Position().y;
    Seconds(0.2);
    EXPECT_FLOAT_EQ(body.Position().y, held);
    EXPECT_EQ(body.Velocity(), Vector3(0));
}

TEST_F(RigidbodyTest, SettledBodySleepsAndWakesOnDemand) {
    Floor();
    Rigidbody& body = *Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true).GetComponent<Rigidbody>();
    Seconds(3.0);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    body.SetVelocity(Vector3(0, 3, 0));
    Steps(1);
    // Sleep is called on a body that is still rising. It takes effect without a step and clears
    // the velocity.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), Vector3(0));
}

TEST_F(RigidbodyTest, TeleportThroughTheTransformKeepsVelocity) {
    Rigidbody& body = FloatingBox();
    body.SetVelocity(Vector3(1, 0, 0));
    Steps(5);
    body.GetTransform().SetPosition(Vector3(10, 3, 0));
    Steps(1);
    // The step starts from the new place and adds 1 m/s × 0.02 s. The 0.1 m covered before the
    // jump must not show up in the result.
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DynamicMovePositionAndMoveRotationPlaceTheBodyInTheNextStep) {
    Rigidbody& body = FloatingBox();
    body.MovePosition(Vector3(0, 2, 0));
    body.MoveRotation(EulerToQuaternion(Vector3(0, 0, 90)));
    // The request only waits at this point; the body is placed by the step below.
    EXPECT_FLOAT_EQ(body.Position().y, 0.0f);
    Steps(1);
    EXPECT_NEAR(body.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body.GetTransform().EulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(RigidbodyTest, InertiaComesFromTheColliders) {
    GameObject& object = Box("Box", Vector3(0), Vector3(1, 2, 3), true);
    Rigidbody& body = *object.GetComponent<Rigidbody>();
    body.SetMass(6.0f);
    // Solid box: I = m/12 (b² + c²) per axis.
    const Vector3 inertia = body.InertiaTensor();
    // With m/12 = 0.5 the moments are 0.5 × (4 + 9), 0.5 × (1 + 9) and 0.5 × (1 + 4).
    EXPECT_NEAR(inertia.x, 6.5f, 1e-3f);
    EXPECT_NEAR(inertia.y, 5.0f, 1e-3f);
    EXPECT_NEAR(inertia.z, 2.5f, 1e-3f);
    EXPECT_NEAR(std::abs(body.InertiaTensorRotation().w), 1.0f, 1e-5f);

    // A second, equal box 2 m to the right: the centre of mass moves halfway.
    GameObject& side = Box("Side", Vector3(2, 0, 0), Vector3(1, 2, 3), false, &object.GetTransform());
    (void)side;
    // Side has no body of its own, so its collider joins the parent's. The total mass stays 6 and
    // is split evenly between the equal boxes, and no step is needed before reading the new
    // values.
    EXPECT_NEAR(body.CenterOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.InertiaTensor().y, 2.0f * (2.5f + 3.0f), 1e-2f)
        << "two 3 kg halves 1 m off the centre: 2 × (2.5 + 3 × 1²)";
}

TEST_F(RigidbodyTest, InertiaRotationResetsAndRecomputes) {
    GameObject& object = GameObject::Create("Body");
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& child = Box("Slab", Vector3(0), Vector3(1, 4, 0.5f), false, &object.GetTransform());
    child.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 30));
    Steps(1);
    const Quaternion principal = body.InertiaTensorRotation();
    // For a turn by an angle, w is the cosine of half of it: 30 degrees gives about 0.966.
    EXPECT_LT(std::abs(principal.w), 0.999f) << "the slab's axes are turned by 30 degrees";
    const Vector3 moments = body.InertiaTensor();

    body.ResetInertiaTensorRotation();
    EXPECT_NEAR(std::abs(body.InertiaTensorRotation().w), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(body.InertiaTensor() - moments), 0.0f, 1e-4f)
        << "the moments stay, only axes turn";
    EXPECT_NEAR(body.Position().y, 0.0f, 1e-6f) << "turning the axes does not move the object";

    // This works the tensor out from the colliders again, so the tilted principal axes return and
    // undo the reset above.
    body.ResetInertiaTensor();
    EXPECT_NEAR(std::abs(glm::dot(body.InertiaTensorRotation(), principal)), 1.0f, 1e-4f);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RigidbodyTest, CompoundFarFromTheOriginKeepsItsShapesWhileCarried) {
    // Rooms run far along x; a carried body there must not look as if its own shapes moved, which would
    // rebuild them and recompute the inertia the game set.
    GameObject& carrier = GameObject::Create("Carrier");
    // Near 2000 neighbouring floats lie about 0.00012 m apart, so local poses worked out from
    // world poses pick up rounding that is absent near the origin.
    carrier.GetTransform().SetPosition(Vector3(2000, 0, 0));
    GameObject& object = GameObject::Create("Body", &carrier.GetTransform());
    object.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 10));
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& slab = Box("Slab", Vector3(2000, 0, 0), Vector3(1, 4, 0.5f), false, &object.GetTransform());
    slab.GetTransform().SetLocalEulerAngles(Vector3(0, 0, 30));
    Box("Knob", Vector3(2000.5f, 1, 0), Vector3(0.2f), false, &object.GetTransform());
    Steps(1);
    // The identity set here serves as a marker: a rebuild of the shapes would recompute the
    // inertia and bring the slab's tilt back.
    body.ResetInertiaTensorRotation();
    body.SetAngularVelocity(Vector3(0, 0, 2));
    for (int i = 0; i < 50; ++i) {
        // Small uneven moves make the rounding differ from step to step. Over 50 rounds x grows by
        // 50 × 0.0123 = 0.615.
        carrier.GetTransform().Translate(Vector3(0.0123f, 0.0071f, 0));
        Steps(1);
    }
    EXPECT_NEAR(std::abs(body.InertiaTensorRotation().w), 1.0f, 1e-6f);
    EXPECT_NEAR(object.GetTransform().Position().x, 2000.615f, 1e-2f);
}

} // namespace
} // namespace engine::test
