/*
 * Checks how Delegate compares and tracks targets, and how MessageRouter brings text to
 * components. A component registers a handler under a message name in Awake, and senders address
 * it by object name and message name. Send runs the handler at once and returns whether it was
 * reached, while Post leaves the message for a later frame. The last test posts from a second
 * thread while the main thread runs frames.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageRouter.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

struct Listener {
    int calls = 0;
    void OnEvent(int value) { calls += value; }
    // Same signature as OnEvent, so two delegates on one Listener can differ in the function
    // alone.
    void OnOther(int value) { calls -= value; }
};

void FreeHandler(int) {}
void OtherFreeHandler(int) {}

TEST(Delegate, EqualityByTargetAndFunction) {
    Listener a, b;
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Listener::OnEvent), D(&a, &Listener::OnEvent)) << "freshly built delegates match";
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&b, &Listener::OnEvent));
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&a, &Listener::OnOther));
    EXPECT_EQ(D(&FreeHandler), D(&FreeHandler));
    EXPECT_NE(D(&FreeHandler), D(&OtherFreeHandler));
    EXPECT_FALSE(D(&FreeHandler).HasTarget());
    EXPECT_EQ(D(&a, &Listener::OnEvent).Target(), &a);

    // A wrapped callable equals its copies but not another wrapped callable, even one with the
    // same empty body.
    const D lambda = D::FromCallable([](int) {});
    const D copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, D::FromCallable([](int) {}));
    EXPECT_FALSE(lambda.HasTarget());

    D(&a, &Listener::OnEvent)(3);
    EXPECT_EQ(a.calls, 3);
}

class Receiver : public Component {
public:
    std::string got;
    void OnPing(const std::string& text) { got = text; }
    void Awake() override {
        RegisterMessage("OnPing", [this](const std::string& text) { OnPing(text); });
    }
};

using Delegates = test::RuntimeFixture;

TEST_F(Delegates, ReportWhenTheirTargetObjectWasDestroyed) {
    Receiver& receiver = GameObject::Create("R").AddComponent<Receiver>();
    Delegate<void(const std::string&)> delegate(&receiver, &Receiver::OnPing);
    EXPECT_FALSE(delegate.IsTargetDestroyed());
    Destroy(receiver.GetGameObject());
    // Destroy waits for the end of the frame; after this the receiver reference must not be used.
    Frames(1);
    EXPECT_TRUE(delegate.IsTargetDestroyed());
}

TEST_F(Delegates, MessagesReachRegisteredMethodsOfNamedObjects) {
    Receiver& receiver = GameObject::Create("ADManager").AddComponent<Receiver>();
    EXPECT_TRUE(MessageRouter::Send("ADManager", "OnPing", "{\"a\":1}"));
    EXPECT_EQ(receiver.got, "{\"a\":1}");
    EXPECT_FALSE(MessageRouter::Send("ADManager", "Missing", ""));
    EXPECT_FALSE(MessageRouter::Send("Nobody", "OnPing", ""));
    // One warning for the unknown message and one for the unknown object.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    MessageRouter::Post("ADManager", "OnPing", "later");
    EXPECT_EQ(receiver.got, "{\"a\":1}");
    Frames(1);
    EXPECT_EQ(receiver.got, "later");
}

class Counter : public Component {
public:
    std::vector<int> got;
    void Awake() override {
        RegisterMessage("OnCount", [this](const std::string& text) {
            got.push_back(std::stoi(text));
            // Only the first delivery posts, so -1 can arrive just once.
            if (got.size() == 1) {
                MessageRouter::Post("Counter", "OnCount", "-1"); // posting while delivering waits a frame
            }
        });
    }
};

TEST_F(Delegates, PostedFromAnotherThreadWhileDeliveringArriveOnceInOrder) {
    Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
    constexpr int COUNT = 2000;
    std::thread worker([] {
        for (int i = 0; i < COUNT; ++i) {
            MessageRouter::Post("Counter", "OnCount", std::to_string(i));
        }
    });
    // These frames overlap the worker's posts, so messages are queued while others are being
    // delivered.
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
    }
    worker.join();
    // With the worker done, one frame delivers what is left and a second delivers a -1 posted
    // during the first.
    Frames(2);
    std::vector<int> fromWorker;
    // The -1 is left out because its place among the worker's values depends on timing.
    for (int value : counter.got) {
        if (value >= 0) {
            fromWorker.push_back(value);
        }
    }
    ASSERT_EQ(fromWorker.size(), static_cast<std::size_t>(COUNT));
    EXPECT_TRUE(std::is_sorted(fromWorker.begin(), fromWorker.end()));
    EXPECT_EQ(std::count(counter.got.begin(), counter.got.end(), -1), 1);
}

} // namespace
} // namespace engine
