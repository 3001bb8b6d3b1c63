#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(Math, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {10, 270, 90}, {300, 120, 5}};
    for (const Vector3& euler : cases) {
        const Vector3 back = QuaternionToEuler(EulerToQuaternion(euler));
        const Quaternion a = EulerToQuaternion(euler), b = EulerToQuaternion(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    // (90, 90, 0): +Z turned about X by 90 points down (-Y); Y then leaves it alone.
    const Vector3 forward = EulerToQuaternion({90, 90, 0}) * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
    // A positive Z rotation turns +X toward +Y: counter-clockwise for a camera looking along +Z.
    const Vector3 right = EulerToQuaternion({0, 0, 90}) * Vector3(1, 0, 0);
    EXPECT_NEAR(right.y, 1.0f, 1e-5f);
    // Z first, then Y: +X about Z by 90 is +Y, which Y-rotation keeps.
    const Vector3 turned = EulerToQuaternion({0, 90, 90}) * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
}

TEST(Math, LookRotationPointsForwardAtTarget) {
    const Vector3 dir = glm::normalize(Vector3(1, 2, 3));
    const Vector3 forward = LookRotation(dir) * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::length(forward - dir), 0.0f, 1e-5f);
    const Vector3 up = LookRotation(Vector3(0, 1, 0)) * Vector3(0, 0, 1);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

} // namespace
} // namespace engine
