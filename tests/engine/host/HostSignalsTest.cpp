/*
 * Checks how HostSignals gets events to its listeners: a post from another thread waits for
 * DeliverPosted, while a raise calls the listeners at once. A listener is identified by its object
 * and method, so a new object at a destroyed one's address must still be added and removed
 * correctly. The registry is static, so both fixtures reset it before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/host/HostSignals.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SameAddressComponent.h"

namespace engine {
namespace {

struct Counter {
    int lowMemory = 0;
    int quits = 0;
    void OnLowMemory() { ++lowMemory; }
    void OnQuit() { ++quits; }
};

class HostSignalsTest : public ::testing::Test {
protected:
    HostSignalsTest() { HostSignals::Reset(); }
    ~HostSignalsTest() override { HostSignals::Reset(); }
};

TEST_F(HostSignalsTest, PostedLowMemoryIsDeliveredOnceOnTheMainThread) {
    Counter counter;
    HostSignals::AddLowMemoryListener(HostSignals::Listener(&counter, &Counter::OnLowMemory));
    // The same object and method again: the final count of 1 requires the duplicate to be dropped.
    HostSignals::AddLowMemoryListener(HostSignals::Listener(&counter, &Counter::OnLowMemory));
    // Two posts must collapse into one delivery. Joining first means a listener wrongly called on
    // the posting thread would already show in the count.
    std::thread([] {
        HostSignals::PostLowMemory();
        HostSignals::PostLowMemory();
    }).join();
    EXPECT_EQ(counter.lowMemory, 0);
    HostSignals::DeliverPosted();
    HostSignals::DeliverPosted();
    EXPECT_EQ(counter.lowMemory, 1);

    HostSignals::RemoveLowMemoryListener(HostSignals::Listener(&counter, &Counter::OnLowMemory));
    HostSignals::RaiseLowMemory();
    EXPECT_EQ(counter.lowMemory, 1);
}

TEST_F(HostSignalsTest, QuitIsRaisedOnce) {
    Counter counter;
    HostSignals::AddQuitListener(HostSignals::Listener(&counter, &Counter::OnQuit));
    HostSignals::RaiseQuit();
    HostSignals::RaiseQuit();
    EXPECT_EQ(counter.quits, 1);
}

class HostSignalsSceneTest : public test::RuntimeFixture {
protected:
    HostSignalsSceneTest() { HostSignals::Reset(); }
    ~HostSignalsSceneTest() override { HostSignals::Reset(); }
};

TEST_F(HostSignalsSceneTest, ANewObjectWhereADestroyedListenerLivedIsAddedAndRemoved) {
    using test::SameAddressComponent;
    auto& first = GameObject::Create("First");
    auto* old = &first.AddComponent<SameAddressComponent>();
    HostSignals::AddLowMemoryListener(HostSignals::Listener(old, &SameAddressComponent::Ping));
    DestroyImmediate(&first);

    auto& fresh = GameObject::Create("Second").AddComponent<SameAddressComponent>();
    // Guards the premise: without address reuse, the stale entry could not be mistaken for the new
    // listener.
    ASSERT_EQ(&fresh, old);
    HostSignals::AddLowMemoryListener(HostSignals::Listener(&fresh, &SameAddressComponent::Ping));
    HostSignals::RaiseLowMemory();
    EXPECT_EQ(fresh.calls, 1);
    HostSignals::RemoveLowMemoryListener(HostSignals::Listener(&fresh, &SameAddressComponent::Ping));
    HostSignals::RaiseLowMemory();
    EXPECT_EQ(fresh.calls, 1);
}

} // namespace
} // namespace engine
