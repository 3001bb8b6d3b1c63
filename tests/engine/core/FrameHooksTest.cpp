// The frame calls each per-frame hook on exactly the components whose type has it: declared in the class,
// inherited from a base, or out of sight (protected); a type that declares none is walked for none, and a
// component made outside AddComponent and the registry counts as having them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

std::vector<std::string> g_Calls;

class Quiet : public Component {};
class Updates : public Component {
public:
    void Update() override { g_Calls.push_back("Updates.Update"); }
};
class InheritsUpdate : public Updates {};
class HidesLate : public Component {
protected:
    void LateUpdate() override { g_Calls.push_back("HidesLate.LateUpdate"); }
};
class AllThree : public Component {
public:
    void FixedUpdate() override { g_Calls.push_back("AllThree.FixedUpdate"); }
    void Update() override { g_Calls.push_back("AllThree.Update"); }
    void LateUpdate() override { g_Calls.push_back("AllThree.LateUpdate"); }
};

static_assert(FrameHooksOf<Quiet>() == 0);
static_assert(FrameHooksOf<Updates>() == Component::UPDATE);
static_assert(FrameHooksOf<InheritsUpdate>() == Component::UPDATE);
static_assert(FrameHooksOf<AllThree>() == Component::ALL_FRAME_HOOKS);

class FrameHooks : public test::RuntimeFixture {};

TEST_F(FrameHooks, EachHookRunsOnTheComponentsThatHaveItInTheOrderTheyWoke) {
    GameObject& object = GameObject::Create("Hooked");
    object.AddComponent<Quiet>();
    object.AddComponent<InheritsUpdate>();
    object.AddComponent<HidesLate>();
    object.AddComponent<AllThree>();
    object.AddComponent<Updates>();
    EXPECT_EQ(object.GetComponent<Quiet>()->FrameHooks(), 0) << "a type with no hooks is walked for none";
    EXPECT_EQ(object.GetComponent<HidesLate>()->FrameHooks() & Component::LATE_UPDATE, Component::LATE_UPDATE)
        << "a protected override still counts";
    g_Calls.clear();
    runtime.Step(0.02); // one fixed step in this frame
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"AllThree.FixedUpdate", "Updates.Update", "AllThree.Update",
                                        "Updates.Update", "HidesLate.LateUpdate", "AllThree.LateUpdate"}));

    // Destroyed mid-way: its slots go, the others keep their order.
    DestroyImmediate(object.GetComponent<AllThree>());
    g_Calls.clear();
    runtime.Step(0.02);
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"Updates.Update", "Updates.Update", "HidesLate.LateUpdate"}));
}

} // namespace
} // namespace engine
