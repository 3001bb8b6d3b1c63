#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeSystem.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using RuntimeSystems = test::RuntimeFixture;

// A system that counts its update hooks and runs an action from inside one.
struct ActingSystem : IRuntimeSystem {
    void OnUpdate() override {
        ++updates;
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
    int updates = 0;
    std::function<void()> action;
};

TEST_F(RuntimeSystems, MaySubscribeAndUnsubscribeFromInsideAHook) {
    // Enough systems that adding one reallocates the list while it is walked.
    std::vector<std::unique_ptr<ActingSystem>> systems;
    for (int i = 0; i < 4; ++i) {
        systems.push_back(std::make_unique<ActingSystem>());
        runtime.AddSystem(systems.back().get());
    }
    ActingSystem added;
    systems[0]->action = [&] {
        for (int i = 0; i < 8; ++i) {
            runtime.AddSystem(std::make_unique<ActingSystem>());
        }
        runtime.AddSystem(&added);
    };
    systems[1]->action = [&] {
        runtime.RemoveSystem(systems[2].get());
        systems[2].reset(); // a system may go away once it unsubscribed
    };
    Frames(1);
    EXPECT_EQ(systems[3]->updates, 1);
    EXPECT_EQ(added.updates, 0) << "a system added during a pass joins from the next one";
    Frames(1);
    EXPECT_EQ(added.updates, 1);
    EXPECT_EQ(systems[3]->updates, 2);
    runtime.RemoveSystem(&added);
    for (auto& system : systems) {
        runtime.RemoveSystem(system.get());
    }
}

class Spawner : public Component {
public:
    std::function<void()> onUpdate;
    int updates = 0;
    void Update() override {
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
};

TEST_F(RuntimeSystems, NestedFrameKeepsTheOuterFrameLists) {
    // Components destroyed in a frame run from inside Update: the outer pass must still walk valid lists.
    std::vector<Spawner*> spawners;
    for (int i = 0; i < 6; ++i) {
        spawners.push_back(&GameObject::Create("S").AddComponent<Spawner>());
    }
    Frames(1);
    int nested = 0;
    spawners[0]->onUpdate = [&] {
        if (nested++ > 0) {
            return;
        }
        for (int i = 1; i < 5; ++i) {
            Destroy(spawners[i]->GetGameObject());
        }
        runtime.Step(1.0 / 60.0);
    };
    Frames(2);
    EXPECT_EQ(spawners[5]->updates, 4) << "one Update per frame, the nested frame included";
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 2u);
    EXPECT_EQ(runtime.ComponentCount(), 2u);
}

TEST(RuntimeCurrent, FallsBackToALiveRuntimeWhateverTheDestructionOrder) {
    auto first = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    auto second = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    EXPECT_EQ(&Runtime::Current(), second.get());
    first.reset();
    EXPECT_EQ(&Runtime::Current(), second.get());
    second.reset();
    EXPECT_FALSE(Runtime::HasCurrent()) << "no runtime left, none current";

    auto a = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    auto b = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    a->Step(0.1); // a frame of a makes it current only for the frame
    EXPECT_EQ(&Runtime::Current(), b.get());
    b.reset();
    EXPECT_EQ(&Runtime::Current(), a.get());
    GameObject::Create("Alive"); // reaches a, not the dead b
    EXPECT_EQ(a->GetScene().ObjectCount(), 1u);

    // A runtime that was current when a frame began may die during that frame.
    auto c = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    struct Killer : IRuntimeSystem {
        std::unique_ptr<Runtime>* victim = nullptr;
        void OnUpdate() override { victim->reset(); }
    } killer;
    killer.victim = &c;
    a->AddSystem(&killer);
    a->Step(0.1);
    a->RemoveSystem(&killer);
    EXPECT_EQ(&Runtime::Current(), a.get());
}

// Looks another object up and spawns one while dying, as game code does on teardown.
class Mourner : public Component {
public:
    void OnDestroy() override {
        GameObject::Find("Other");
        GameObject& spawned = GameObject::Create("Spawned");
        spawned.AddComponent<Mourner>(); // would spawn again on its own death
    }
};

TEST(RuntimeTeardown, OnDestroyMayUseTheSceneWhileTheRuntimeDies) {
    auto runtime = std::make_unique<Runtime>(std::make_unique<VirtualClock>());
    GameObject::Create("A").AddComponent<Mourner>();
    GameObject::Create("Other");
    runtime.reset(); // neither crashes nor spins forever
    EXPECT_FALSE(Runtime::HasCurrent());
}

TEST_F(RuntimeSystems, DestroyAllEndsWhenOnDestroySpawnsMore) {
    GameObject::Create("A").AddComponent<Mourner>();
    runtime.GetScene().DestroyAll();
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 0u);
    EXPECT_EQ(runtime.ComponentCount(), 0u);
}

} // namespace
} // namespace engine
