// Physics components built from templates: names and fields, and a clear error for bad freeze flags.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

class PhysicsTemplateTest : public PhysicsFixture {};

TEST_F(PhysicsTemplateTest, BottleTemplateBuildsABodyWithItsColliders) {
    // Templates name their components by string, so the types have to be registered before Parse
    // can look them up.
    RegisterPhysicsComponents();
    for (const char* name :
         {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider"}) {
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    }
    // The numbers differ from one another and sit in different components, so a value read into
    // the wrong field shows up below. Cap carries three colliders and no Rigidbody, to check that
    // a child's shapes join the parent's body.
    const auto parsed = Template::Parse(R"({
        "name": "Bottle", "layer": "Player",
        "components": [
            { "type": "Transform", "position": [0, 3, 0] },
            { "type": "Rigidbody", "mass": 2.5, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
              "isKinematic": false, "maxAngularVelocity": 20,
              "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"] },
            { "type": "BoxCollider", "size": [0.3, 0.8, 0.3], "center": [0, 0.4, 0], "friction": 0.9,
              "bounciness": 0.1 }
        ],
        "children": [
            { "name": "Cap", "components": [
                { "type": "SphereCollider", "radius": 0.1, "isTrigger": true },
                { "type": "CapsuleCollider", "radius": 0.1, "height": 0.5, "direction": 2 },
                { "type": "CylinderCollider", "radius": 0.2, "height": 0.3, "direction": 0 } ] }
        ]
    })",
                                        "Prefab/Bottle/Test.json");
    // On failure the last log line is printed, because Parse reports its reason there and returns
    // just null.
    ASSERT_NE(parsed, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    GameObject* bottle = parsed->Instantiate();
    ASSERT_NE(bottle, nullptr);
    Rigidbody& body = *bottle->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.1f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.2f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_FLOAT_EQ(body.MaxAngularVelocity(), 20.0f);
    // The list of names becomes one set of flags joined by OR. Comparing the whole value also
    // catches a flag that was set without being listed.
    EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezePositionZ |
                                      RigidbodyConstraints::FreezeRotationX |
                                      RigidbodyConstraints::FreezeRotationY);
    const BoxCollider& box = *bottle->GetComponent<BoxCollider>();
    EXPECT_EQ(box.Size(), Vector3(0.3f, 0.8f, 0.3f));
    EXPECT_EQ(box.Center(), Vector3(0, 0.4f, 0));
    EXPECT_FLOAT_EQ(box.Friction(), 0.9f);
    EXPECT_FLOAT_EQ(box.Bounciness(), 0.1f);
    GameObject& cap = *bottle->FindChild("Cap");
    EXPECT_TRUE(cap.GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_EQ(cap.GetComponent<CapsuleCollider>()->Direction(), 2);
    EXPECT_FLOAT_EQ(cap.GetComponent<CylinderCollider>()->Height(), 0.3f);
    // The capsule sits on the child, yet its body is the one on the root.
    EXPECT_EQ(cap.GetComponent<CapsuleCollider>()->AttachedRigidbody(), &body);

    // Built and simulated: gravity off, it hangs where the template put it.
    Steps(10);
    EXPECT_NEAR(bottle->GetTransform().Position().y, 3.0f, 1e-5f);
    // Mass by volume: the box (0.072 m³ at y = 0.4) against capsule and cylinder (0.0136 + 0.0377 m³ at 0).
    EXPECT_NEAR(body.CenterOfMass().y, 0.4f * 0.072f / (0.072f + 0.0136f + 0.0377f), 2e-3f);
}

TEST_F(PhysicsTemplateTest, UnknownFreezeFlagIsAnErrorNamingTheFile) {
    RegisterPhysicsComponents();
    // The JSON itself is well formed. What fails is the flag name, so the error has to come from
    // reading the component's fields.
    const auto parsed = Template::Parse(
        R"({"name": "Crate", "components": [{"type": "Rigidbody", "constraints": ["FreezeEverything"]}]})",
        "Prefab/Crate.json");
    // One bad flag rejects the whole template instead of giving a crate without constraints.
    EXPECT_EQ(parsed, nullptr);
    // The path is the second argument of Parse, which uses it to tell the reader which file to
    // correct.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Crate.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FreezeEverything"));
}

} // namespace
} // namespace engine::test
