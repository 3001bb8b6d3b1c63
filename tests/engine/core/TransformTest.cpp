/*
 * Moves, turns, scales and reparents objects in a transform tree, then compares what they read
 * back with placements worked out by hand. The expected numbers fix the conventions: a parent
 * scales a child's local point first, then turns it, then shifts it, and 90 degrees about Y turns
 * forward from +Z to +X. Objects come from GameObject::Create and live in the fixture's scene, so
 * root order and the log can be checked beside the transforms themselves.
 */
#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using Transforms = test::RuntimeFixture;

// Measures the distance between the two points, so the tolerance bounds the error of all three
// components together. A NaN fails the comparison too. Failures report the line in this helper, so
// the printed vectors are what identifies the check.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(Transforms, WorldPlacementComposesThroughParents) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("Child", &parent).GetTransform();
    child.SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned about Z to (0, 2, 0) and shifted by the
    // parent's (10, 0, 0).
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.Right(), {0, 1, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // The way back undoes the shift first, leaving (0, 0, 4); the turn about Z leaves that alone
    // and halving it gives (0, 0, 2).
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
    // A quaternion and its negative are the same turn, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(kept.Rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);

    Transform& local = GameObject::Create("Local").GetTransform();
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 0, 0});
    ExpectNear(local.Position(), {5, 5, 4}); // +X turned 90 degrees about Y is -Z

    // Leaves out the second argument, so this also pins the default to keeping the world
    // placement. Under the parent the local position was (2, -3, -4), which is where the object
    // would land if the local one were kept.
    kept.SetParent(nullptr);
    ExpectNear(kept.Position(), {1, 2, 3});
    EXPECT_EQ(kept.Parent(), nullptr);
}

TEST_F(Transforms, RefusesToParentUnderItsOwnDescendant) {
    Transform& a = GameObject::Create("A").GetTransform();
    Transform& b = GameObject::Create("B", &a).GetTransform();
    // Accepting this would close a loop in which walking up the parents has no end. The call must
    // leave both links as they were and log an error instead.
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
    // The order goes from first, second, third to second, third, first; moving third to index 0
    // then gives third, second, first.
    first.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(parent.GetChild(2), &first);
    third.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &third);
    EXPECT_EQ(parent.GetChild(5), nullptr);
    Transform& rootB = GameObject::Create("RootB").GetTransform();
    // Roots are siblings of one another: "Parent" is the only earlier root, so this one gets index
    // 1.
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
    // Angles read back in the range from 0 to 360, so -30 becomes 330 and -90 becomes 270.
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

TEST_F(Transforms, KeptPlacementsFollowAMovedAncestor) {
    // World and inverse matrices are kept between changes: a grandparent's move must reach both.
    Transform& root = GameObject::Create("Root").GetTransform();
    Transform& middle = GameObject::Create("Middle", &root).GetTransform();
    Transform& leaf = GameObject::Create("Leaf", &middle).GetTransform();
    Transform& other = GameObject::Create("Other").GetTransform();
    middle.SetLocalPosition({1, 0, 0});
    leaf.SetPosition({3, 0, 0});
    ExpectNear(leaf.LocalPosition(), {2, 0, 0});
    // Taken after the leaf's own last change, so a later difference can only come from another
    // transform.
    const std::uint64_t leafVersion = leaf.Version();
    other.SetPosition({7, 7, 7});
    EXPECT_EQ(leaf.Version(), leafVersion) << "an unrelated move leaves the leaf's version";

    root.SetEulerAngles({0, 0, 90});
    root.SetPosition({0, 5, 0});
    EXPECT_NE(leaf.Version(), leafVersion) << "a grandparent's move is the leaf's too";
    // The leaf sits 3 along the root's X axis, which now points along +Y from (0, 5, 0), giving y
    // = 8. The middle is at y = 6, so the same point is 2 along its X.
    ExpectNear(leaf.Position(), {0, 8, 0});
    ExpectNear(middle.InverseTransformPoint({0, 8, 0}), {2, 0, 0});
    leaf.SetPosition({0, 5, 0});
    ExpectNear(leaf.LocalPosition(), {-1, 0, 0});
    leaf.SetPositionAndRotation({0, 6, 0}, Quaternion(1, 0, 0, 0));
    ExpectNear(leaf.LocalPosition(), {0, 0, 0});
    EXPECT_NEAR(std::abs(glm::dot(leaf.Rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(Transforms, KeepWorldUnderScaledRotatedAndFlatParents) {
    struct Case {
        Vector3 parentScale;
        Vector3 expectedLossy;
    };
    for (const Case& c :
         {Case{{2, 3, 0.5f}, {1, 1, 1}}, Case{{0, 2, 2}, {1, 1, 1}}, Case{{0, 0, 0}, {1, 1, 1}}}) {
        Transform& parent = GameObject::Create("Parent").GetTransform();
        parent.SetPosition({1, 2, 3});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale(c.parentScale);
        Transform& object = GameObject::Create("Object").GetTransform();
        object.SetPosition({4, 5, 6});
        object.SetEulerAngles({0, 0, 30});
        object.SetParent(&parent, true);
        // A zero scale cannot be undone. With parent scale (0, 2, 2) turned 90 degrees, children
        // are stuck at world z = 3 and z = 6 is out of reach, so flat parents are only checked for
        // finite numbers and expectedLossy goes unread.
        const Vector3 local = object.LocalPosition();
        EXPECT_FALSE(glm::any(glm::isnan(local)) || glm::any(glm::isinf(local)))
            << "no NaN under a flat parent";
        if (c.parentScale.x != 0) {
            ExpectNear(object.Position(), {4, 5, 6});
            ExpectNear(object.EulerAngles(), {0, 0, 30}, 1e-3f);
            ExpectNear(object.LossyScale(), c.expectedLossy);
        }
        object.SetPosition({7, 8, 9});
        EXPECT_FALSE(glm::any(glm::isnan(object.LocalPosition())));
        EXPECT_FALSE(glm::any(glm::isnan(parent.InverseTransformPoint({1, 1, 1}))));
        object.SetParent(nullptr, true);
        EXPECT_FALSE(glm::any(glm::isnan(object.Position())));
        // The object was detached above, so it is no longer in the parent's tree and is destroyed
        // separately.
        DestroyImmediate(&parent.GetGameObject());
        DestroyImmediate(&object.GetGameObject());
    }
}

TEST_F(Transforms, FindPaths) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &root.GetTransform());
    GameObject& leaf = GameObject::Create("Leaf", &child.GetTransform());
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // One trailing slash is ignored, but an empty name elsewhere in the path finds nothing, and
    // neither does an empty path.
    for (const Case& c :
         {Case{"Child", &child}, Case{"Child/Leaf", &leaf}, Case{"Child/", &child}, Case{"", nullptr},
          Case{"/", nullptr}, Case{"Child//Leaf", nullptr}, Case{"Missing/Leaf", nullptr}}) {
        EXPECT_EQ(root.FindChild(c.path), c.expected) << "'" << c.path << "'";
    }
    // Find starts at the scene's roots, so its path names the root itself, while FindChild starts
    // below the object it is called on.
    EXPECT_EQ(GameObject::Find("Root/"), &root);
    EXPECT_EQ(GameObject::Find("Root/Child/"), &child);
}

} // namespace
} // namespace engine
