/*
 * Checks a static queue of update callbacks that a SceneUtils component calls each frame, newest
 * first, with the elapsed time. The tickers write to a global list, so order and repeats are
 * visible after a few frames. Callbacks may remove themselves or others during the walk, and
 * entries without a living target are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ObjectExtensions.h"
#include "game/core/SceneUtils.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SameAddressComponent.h"

namespace upright {
namespace {

std::vector<std::string> g_Calls;
// Placed by hand: Instance() answers null for good after one test's scene is torn down.
SceneUtils* g_Utils = nullptr;

struct Ticker {
    std::string label;
    // Turns seconds into whole milliseconds, so a frame of 0.25 is written as 250.
    void Tick(float elapsed) {
        g_Calls.push_back(label + ":" + std::to_string(static_cast<int>(elapsed * 1000)));
    }
    // Takes itself out of the queue during its own call, so it runs in one frame only.
    void TickOnce(float) {
        g_Calls.push_back(label + " once");
        g_Utils->RemoveUpdate(SceneUtils::UpdateAction(this, &Ticker::TickOnce));
    }
    std::vector<Ticker*> others = {};
    void TickAndRemoveOthers(float) {
        g_Calls.push_back(label + " clears");
        for (Ticker* other : others) {
            g_Utils->RemoveUpdate(SceneUtils::UpdateAction(other, &Ticker::Tick));
        }
    }
};

class TickerComponent : public engine::Component {
public:
    void Tick(float) { g_Calls.push_back("component"); }
};

class SceneUtilsTest : public engine::test::RuntimeFixture {
protected:
    // The queue outlives each scene and must be emptied by hand, while the component is created
    // anew for every test.
    SceneUtilsTest() {
        SceneUtils::UpdateQueue().clear();
        g_Calls.clear();
        g_Utils = &engine::GameObject::Create("SceneUtils").AddComponent<SceneUtils>();
    }
};

TEST_F(SceneUtilsTest, CallsLastRegisteredFirstAndDropsCallbacksWithoutATarget) {
    Ticker a{"a"}, b{"b"};
    SceneUtils& utils = *g_Utils;
    utils.RegisterUpdate(SceneUtils::UpdateAction(&a, &Ticker::Tick));
    utils.RegisterUpdate(SceneUtils::UpdateAction(&a, &Ticker::Tick));
    utils.RegisterUpdate(SceneUtils::UpdateAction::FromCallable([](float) { g_Calls.push_back("lambda"); }));
    utils.RegisterUpdate(SceneUtils::UpdateAction(&b, &Ticker::TickOnce));
    utils.RegisterUpdate(SceneUtils::UpdateAction(&b, &Ticker::Tick));
    EXPECT_TRUE(utils.HasRegisterUpdate(SceneUtils::UpdateAction(&a, &Ticker::Tick)));
    Frames(2, 0.25);
    // The first frame walks back through b, b once, the lambda and a. The lambda has no target
    // object, so it is dropped without being called, and "b once" removes itself. The second frame
    // finds only b and a, and the duplicate of a was never added.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:250", "b once", "a:250", "b:250", "a:250"}));
    EXPECT_EQ(SceneUtils::UpdateQueue().size(), 2u);
}

TEST_F(SceneUtilsTest, DropsCallbacksOfDestroyedObjects) {
    auto& object = engine::GameObject::Create("Ticker");
    auto& ticker = ObjectExtensions::GetOrAddComponent<TickerComponent>(object);
    // Given a component instead of an object, the call finds the one already on that object and
    // adds no second.
    EXPECT_EQ(&ObjectExtensions::GetOrAddComponent<TickerComponent>(ticker), &ticker);
    g_Utils->RegisterUpdate(SceneUtils::UpdateAction(&ticker, &TickerComponent::Tick));
    Frames(1);
    engine::DestroyImmediate(&object);
    Frames(1);
    // One entry for two frames: the second frame finds the object dead and removes its callback
    // without calling it.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"component"}));
    EXPECT_TRUE(SceneUtils::UpdateQueue().empty());
}

TEST_F(SceneUtilsTest, ACallbackThatRemovesOthersLeavesNobodyCalledTwice) {
    Ticker a{"a"}, b{"b"}, c{"c"}, d{"d"};
    d.others = {&a, &b};
    for (Ticker* ticker : {&a, &b, &c}) {
        g_Utils->RegisterUpdate(SceneUtils::UpdateAction(ticker, &Ticker::Tick));
    }
    g_Utils->RegisterUpdate(SceneUtils::UpdateAction(&d, &Ticker::TickAndRemoveOthers));
    Frames(1, 0.5);
    // The walk starts at d, index 3, which removes a and b and so moves c from index 2 to 0. c
    // still gets its one call, and d is not called twice.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"d clears", "c:500"}));
}

TEST_F(SceneUtilsTest, ANewObjectWhereADestroyedOneLivedIsRegistered) {
    using engine::test::SameAddressComponent;
    auto& first = engine::GameObject::Create("First");
    auto* old = &first.AddComponent<SameAddressComponent>();
    g_Utils->RegisterUpdate(SceneUtils::UpdateAction(old, &SameAddressComponent::Tick));
    engine::DestroyImmediate(&first);

    auto& fresh = engine::GameObject::Create("Second").AddComponent<SameAddressComponent>();
    ASSERT_EQ(&fresh, old);
    g_Utils->RegisterUpdate(SceneUtils::UpdateAction(&fresh, &SameAddressComponent::Tick));
    Frames(2);
    // If the dead entry had passed for a duplicate, the fresh component would not have been
    // registered and would count 0.
    EXPECT_EQ(fresh.calls, 2);
}

} // namespace
} // namespace upright
