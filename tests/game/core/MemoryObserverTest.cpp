/*
 * Checks a static list of callbacks that is walked from the newest entry to the oldest when memory
 * runs low. Observers write to a global journal, and some of them change the list while it is
 * being walked. The last test puts a new object at the address of a destroyed one, to show that
 * the dead entry neither blocks nor replaces it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/MemoryObserver.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SameAddressComponent.h"

namespace upright {
namespace {

// Global because StaticObserver has no object through which it could reach a journal of its own.
std::vector<std::string> g_Journal;

void StaticObserver() {
    g_Journal.push_back("static");
}

struct Observer {
    std::string label;
    void OnMemoryWarning() { g_Journal.push_back(label); }
    // Removes the entry that is running now. The delegate must name this same method, since one
    // for OnMemoryWarning would not match it.
    void RemoveSelf() {
        g_Journal.push_back(label + " leaves");
        MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(this, &Observer::RemoveSelf));
    }
    std::vector<Observer*> others = {};
    void RemoveOthers() {
        g_Journal.push_back(label + " clears");
        for (Observer* other : others) {
            MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(other, &Observer::OnMemoryWarning));
        }
    }
};

class MemoryObserverTest : public ::testing::Test {
protected:
    // The list is static, so entries from an earlier test could still point at its dead locals.
    MemoryObserverTest() {
        MemoryObserver::ObserverList().clear();
        g_Journal.clear();
    }
};

TEST_F(MemoryObserverTest, WalksBackwardsOverObjectCallbacksOnly) {
    Observer a{"a"}, b{"b"}, c{"c"};
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&a, &Observer::OnMemoryWarning));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&StaticObserver));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&b, &Observer::RemoveSelf));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&a, &Observer::OnMemoryWarning));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&c, &Observer::OnMemoryWarning));
    // Five registrations give four entries, because the second one for a is a duplicate. The plain
    // function is accepted.
    EXPECT_EQ(MemoryObserver::ObserverList().size(), 4u);

    MemoryObserver::OnMemoryWarning();
    // Backwards from c, then b, which removes itself, then a. The plain function is passed over
    // but kept, so the size falls only from 4 to 3.
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"c", "b leaves", "a"}));
    EXPECT_EQ(MemoryObserver::ObserverList().size(), 3u);

    MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(&c, &Observer::OnMemoryWarning));
    g_Journal.clear();
    MemoryObserver::OnMemoryWarning();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"a"}));
}

TEST_F(MemoryObserverTest, EmptyListDoesNothing) {
    MemoryObserver::OnMemoryWarning();
    EXPECT_TRUE(g_Journal.empty());
}

TEST_F(MemoryObserverTest, ACallbackThatRemovesOthersLeavesNobodyCalledTwice) {
    Observer a{"a"}, b{"b"}, c{"c"}, d{"d"};
    d.others = {&a, &b};
    for (Observer* observer : {&a, &b, &c}) {
        MemoryObserver::RegisterMemoryObserver(
            MemoryObserver::Callback(observer, &Observer::OnMemoryWarning));
    }
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&d, &Observer::RemoveOthers));
    MemoryObserver::OnMemoryWarning();
    // The list is a, b, c, d and the walk starts at d, index 3. Removing a and b moves c from
    // index 2 to 0 and d to 1. The walk must still reach c once and must not call d again.
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"d clears", "c"}));
}

class MemoryObserverSceneTest : public engine::test::RuntimeFixture {
protected:
    // Clears the list itself, because it does not derive from the fixture above.
    MemoryObserverSceneTest() { MemoryObserver::ObserverList().clear(); }
};

TEST_F(MemoryObserverSceneTest, ANewObjectWhereADestroyedObserverLivedIsRegisteredAndRemoved) {
    using engine::test::SameAddressComponent;
    auto& first = engine::GameObject::Create("First");
    auto* old = &first.AddComponent<SameAddressComponent>();
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(old, &SameAddressComponent::Ping));
    engine::DestroyImmediate(&first);

    auto& fresh = engine::GameObject::Create("Second").AddComponent<SameAddressComponent>();
    ASSERT_EQ(&fresh, old);
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&fresh, &SameAddressComponent::Ping));
    MemoryObserver::OnMemoryWarning();
    // The fresh observer was registered despite comparing equal to the dead one, and is called
    // once, not once for each entry.
    EXPECT_EQ(fresh.calls, 1);
    MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(&fresh, &SameAddressComponent::Ping));
    MemoryObserver::OnMemoryWarning();
    EXPECT_EQ(fresh.calls, 1);
    // Neither the fresh entry nor the dead one may be left behind.
    EXPECT_TRUE(MemoryObserver::ObserverList().empty());
}

} // namespace
} // namespace upright
