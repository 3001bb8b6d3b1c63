#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using Transforms = test::RuntimeFixture;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST_F(Transforms, WorldPlacementComposesThroughParents) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("Child", &parent).GetTransform();
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.Right(), {0, 1, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    child.SetPosition({10, 0, 4});
    ExpectNear(child.LocalPosition(), {0, 0, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    parent.SetPosition({5, 5, 5});
    parent.SetEulerAngles({0, 90, 0});
    Transform& kept = GameObject::Create("Kept").GetTransform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 2, 3});
    EXPECT_NEAR(std::abs(glm::dot(kept.Rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);

    Transform& local = GameObject::Create("Local").GetTransform();
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 0, 0});
    ExpectNear(local.Position(), {5, 5, 4}); // +X turned 90 degrees about Y is -Z

    kept.SetParent(nullptr);
    ExpectNear(kept.Position(), {1, 2, 3});
    EXPECT_EQ(kept.Parent(), nullptr);
}

TEST_F(Transforms, RefusesToParentUnderItsOwnDescendant) {
    Transform& a = GameObject::Create("A").GetTransform();
    Transform& b = GameObject::Create("B", &a).GetTransform();
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(Transforms, SiblingOrder) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    Transform& first = GameObject::Create("First", &parent).GetTransform();
    Transform& second = GameObject::Create("Second", &parent).GetTransform();
    Transform& third = GameObject::Create("Third", &parent).GetTransform();
    EXPECT_EQ(second.SiblingIndex(), 1);
    first.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(parent.GetChild(2), &first);
    third.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &third);
    EXPECT_EQ(parent.GetChild(5), nullptr);
    Transform& rootB = GameObject::Create("RootB").GetTransform();
    EXPECT_EQ(rootB.SiblingIndex(), 1);
    rootB.SetAsFirstSibling();
    EXPECT_EQ(runtime.GetScene().Roots().front(), &rootB);
}

TEST_F(Transforms, LookAtAndEulerReadBack) {
    Transform& eye = GameObject::Create("Eye").GetTransform();
    eye.SetPosition({0, 0, -10});
    eye.LookAt({10, 0, -10});
    ExpectNear(eye.Forward(), {1, 0, 0});
    ExpectNear(eye.EulerAngles(), {0, 90, 0}, 1e-3f);
    eye.SetEulerAngles({-30, -90, 0});
    ExpectNear(eye.EulerAngles(), {330, 270, 0}, 1e-3f);
}

TEST_F(Transforms, ChangesMarkDescendants) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    Transform& child = GameObject::Create("Child", &parent).GetTransform();
    parent.ClearChanged();
    child.ClearChanged();
    parent.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(child.HasChanged());
}

} // namespace
} // namespace engine
