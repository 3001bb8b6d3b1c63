#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/ComponentSingleton.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

// One type per case: once a component of a type is destroyed its Instance() stays null for the process.
template <int N> class Solo : public ComponentSingleton<Solo<N>> {};

// Asks for its own instance while it is being made, as a manager wiring itself up in Awake may.
class SelfAsking : public ComponentSingleton<SelfAsking> {
public:
    void Awake() override { seen = Instance(); }
    SelfAsking* seen = nullptr;
};

class ComponentSingletonTest : public engine::test::RuntimeFixture {};

TEST_F(ComponentSingletonTest, AnInstanceMayAskForItselfWhileItIsMade) {
    SelfAsking* made = SelfAsking::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen, made);
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 1u);
}

TEST_F(ComponentSingletonTest, CreatesANamedObjectThatSurvivesASceneChange) {
    Solo<1>* solo = Solo<1>::Instance();
    ASSERT_NE(solo, nullptr);
    EXPECT_EQ(solo->GetGameObject().Name(), "Solo<1>");
    EXPECT_EQ(Solo<1>::Instance(), solo);
    runtime.GetScene().Unload();
    EXPECT_EQ(Solo<1>::Instance(), solo);
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 1u);
}

TEST_F(ComponentSingletonTest, FindsTheOnePlacedInTheSceneAndCreatesNothing) {
    auto& holder = engine::GameObject::Create("Holder");
    engine::GameObject::Create("Child", &holder.GetTransform());
    auto& placed = holder.FindChild("Child")->AddComponent<Solo<2>>();
    const auto objects = runtime.GetScene().ObjectCount();
    EXPECT_EQ(Solo<2>::Instance(), &placed);
    EXPECT_EQ(runtime.GetScene().ObjectCount(), objects);
}

TEST_F(ComponentSingletonTest, NullForGoodOnceOneIsDestroyed) {
    auto& first = engine::GameObject::Create("First").AddComponent<Solo<3>>();
    engine::GameObject::Create("Second").AddComponent<Solo<3>>();
    EXPECT_EQ(Solo<3>::Instance(), &first);
    engine::Destroy(first.GetGameObject());
    Frames(1);
    EXPECT_EQ(Solo<3>::Instance(), nullptr);
}

} // namespace
} // namespace upright
