// A box launched with its own downward acceleration follows the ballistic curve until it lands on a table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

constexpr Vector3 LAUNCH{2.615f, 11.138f, 0.0f};
constexpr float OWN_GRAVITY = 25.082f;

// Adds the box's own gravity every fixed step and remembers where the box was at the start of the step.
class OwnGravity : public Component {
public:
    explicit OwnGravity(std::vector<Vector3>& samples) : m_Samples(samples) {}
    void FixedUpdate() override {
        m_Samples.push_back(GetTransform().Position());
        GetComponent<Rigidbody>()->AddForce(Vector3(0, -OWN_GRAVITY, 0), ForceMode::Acceleration);
    }

private:
    std::vector<Vector3>& m_Samples;
};

class ProjectileTest : public PhysicsFixture {};

TEST_F(ProjectileTest, FollowsTheBallisticCurveUntilItLandsFaceUpOnTheTable) {
    // Table top at y = 1, under the descending branch of the flight (x ≈ 2.0 when the box comes down).
    Box("Table", Vector3(2.2f, 0.9f, 0), Vector3(1.6f, 0.2f, 1.0f), false);
    GameObject& box = Box("Bottle", Vector3(0, 0, 0), Vector3(0.3f), true);
    Record(box);
    std::vector<Vector3> samples;
    box.AddComponent<OwnGravity>(samples);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY);
    body.SetVelocity(LAUNCH);

    const float dt = Time::FIXED_DELTA_TIME;
    int steps = 0;
    while (First("Bottle", "CollisionEnter") == nullptr && steps < 100) {
        Steps(1);
        ++steps;
    }
    const ContactEntry* landing = First("Bottle", "CollisionEnter");
    ASSERT_NE(landing, nullptr) << "the box never touched the table";
    EXPECT_EQ(landing->other, "Table");

    // Semi-implicit Euler (v += a·dt, then x += v·dt) after n steps gives y = v0·t − ½a·t² − ½a·dt·t with
    // t = n·dt: the analytic curve less ½a·dt·t, which stays under 0.2 m for this flight. The samples must
    // match that discrete solution to float precision, and so the curve within the per-step error.
    ASSERT_GT(samples.size(), 30u);
    for (std::size_t n = 0; n + 1 < samples.size(); ++n) {
        const float t = static_cast<float>(n) * dt;
        const float analyticY = LAUNCH.y * t - 0.5f * OWN_GRAVITY * t * t;
        const float eulerError = 0.5f * OWN_GRAVITY * dt * t;
        SCOPED_TRACE("step " + std::to_string(n));
        EXPECT_NEAR(samples[n].x, LAUNCH.x * t, 1e-3f);
        EXPECT_NEAR(samples[n].y, analyticY - eulerError, 2e-3f);
        EXPECT_LE(std::abs(samples[n].y - analyticY), eulerError + 2e-3f);
        EXPECT_FLOAT_EQ(samples[n].z, 0.0f);
    }

    // It came down on the table top from above (box bottom at the top face), not through its side.
    const float landingTime = static_cast<float>(samples.size()) * dt;
    EXPECT_GT(landingTime, 0.6f);
    EXPECT_NEAR(box.GetTransform().Position().y, 1.15f, 0.12f);
    ASSERT_FALSE(landing->points.empty());
    const Vector3 normal = landing->points.front().normal;
    const float degrees =
        std::acos(std::clamp(glm::dot(glm::normalize(normal), Vector3(0, 1, 0)), -1.0f, 1.0f)) * RAD_TO_DEG;
    EXPECT_LT(degrees, 1.0f) << "normal " << normal.x << ", " << normal.y << ", " << normal.z;
}

TEST_F(ProjectileTest, FastBodiesStopOnAThinShelfInsteadOfPassingThrough) {
    for (float speed : {10.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        GameObject& shelf = Box("Shelf", Vector3(0), Vector3(2, 0.02f, 2), false);
        Record(shelf);
        // Two colliders, as a bottle has: a thin body and a cap above it.
        GameObject& bottle = Box("Bottle", Vector3(0, 3, 0), Vector3(0.1f, 0.3f, 0.1f), true);
        Box("Cap", Vector3(0, 3.2f, 0), Vector3(0.06f, 0.1f, 0.06f), false, &bottle.GetTransform());
        bottle.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, -speed, 0));
        Seconds(1);
        EXPECT_GT(bottle.GetTransform().Position().y, 0.0f);
        EXPECT_GE(Count("Shelf", "CollisionEnter", "Bottle"), 1);
        runtime.GetScene().DestroyAll();
        journal.clear();
    }
}

} // namespace
} // namespace engine::test
