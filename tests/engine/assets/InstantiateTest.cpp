/*
 * Checks that cloning a live object tree copies its present field values, aims references inside
 * the tree at the clone's own objects and keeps those that lead outside it. One test clones a tree
 * built from a template and then changed at run time; the other clones inactive objects and an
 * object under itself. The fixture points the assets root at the test data before a test body
 * loads anything.
 */
#include "engine/assets/Instantiate.h"

#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "tests/engine/assets/Probe.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {
namespace {

// Never passed to UPRIGHT_COMPONENT, so a clone has no registered type to copy it by.
class Unlisted : public Component {};

class InstantiateTest : public RuntimeFixture {
protected:
    void SetUp() override { Paths::SetAssetsRoot(std::string(UPRIGHT_TEST_DATA_DIR) + "/templates"); }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // Loads are shared by path, so a template kept here could answer a later test that uses
        // another assets root.
        Resources::ClearCache();
        Paths::SetAssetsRoot({});
    }
};

TEST_F(InstantiateTest, CloneCopiesFieldsAndMapsReferencesIntoItself) {
    auto cabinet = Resources::Load<Template>("Prefab/EveryKind");
    ASSERT_NE(cabinet, nullptr);
    GameObject* original = cabinet->Instantiate();
    GameObject& outsider = GameObject::Create("Outsider");
    Probe& outside = outsider.AddComponent<Probe>();
    GameObject* door = original->FindChild("Door");
    door->GetComponent<Probe>()->count = 42; // runtime state, not the template's
    door->AddComponent<Gauge>().probe = Ref<Probe>(&outside);
    door->AddComponent<Unlisted>();

    // Only position and rotation are given, so the scale of (2, 2, 2) checked below has to come
    // from the original.
    GameObject* clone = Instantiate(*original, nullptr, {0, 5, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    auto* probe = clone->GetComponent<Probe>();
    GameObject* cloneDoor = clone->FindChild("Door");
    ASSERT_NE(cloneDoor, nullptr);
    auto* cloneDoorProbe = cloneDoor->GetComponent<Probe>();
    EXPECT_EQ(clone->Tag(), "Finish");
    EXPECT_EQ(clone->GetTransform().Position(), Vector3(0, 5, 0));
    EXPECT_EQ(clone->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(clone->FindChild("Door/Hinge")->ActiveSelf());
    EXPECT_EQ(probe->label, "top shelf");
    EXPECT_THAT(probe->weights, ::testing::ElementsAre(1.0f, 2.5f, 4.0f));
    EXPECT_EQ(cloneDoorProbe->count, 42);
    EXPECT_FALSE(cloneDoorProbe->IsEnabled());

    EXPECT_EQ(probe->self.Get(), clone);
    EXPECT_EQ(probe->peer.Get(), cloneDoorProbe);
    // The hinge is looked up from the clone, so a reference still aimed at the original's hinge
    // fails here.
    EXPECT_EQ(probe->pivot.Get(), &clone->FindChild("Door/Hinge")->GetTransform());
    EXPECT_EQ(probe->points[0].Get(), cloneDoor);
    EXPECT_EQ(cloneDoor->GetComponent<Gauge>()->probe.Get(), &outside); // outside the tree: kept
    // Assets are shared, not duplicated: both probes hold the same pointer.
    EXPECT_EQ(probe->note, original->GetComponent<Probe>()->note);
    // Awake saw the copied tree whole.
    EXPECT_EQ(probe->peerCountAtAwake, 42);

    EXPECT_EQ(cloneDoor->GetComponent<Unlisted>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not registered and is not copied"));
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCloneUnderTheParent) {
    GameObject& pool = GameObject::Create("Pool");
    GameObject& prototype = GameObject::Create("Bullet");
    prototype.AddComponent<Probe>().speed = 3;
    prototype.SetActive(false);
    GameObject* clone = Instantiate(prototype, &pool.GetTransform());
    EXPECT_EQ(clone->ParentObject(), &pool);
    EXPECT_FALSE(clone->ActiveSelf());
    // The fields are copied even though Awake has not run on the inactive clone.
    EXPECT_FALSE(clone->GetComponent<Probe>()->HasAwoken());
    EXPECT_FLOAT_EQ(clone->GetComponent<Probe>()->speed, 3.0f);
    // Cloning an object under itself copies it once.
    GameObject* nested = Instantiate(pool, &pool.GetTransform());
    // The pool has one child when it is cloned, the first bullet. A copy that also took in its own
    // new root would show two.
    EXPECT_EQ(nested->GetTransform().ChildCount(), 1);
}

} // namespace
} // namespace engine::test
