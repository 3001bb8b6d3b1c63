#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageRouter.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

struct Listener {
    int calls = 0;
    void OnEvent(int value) { calls += value; }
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
    Frames(1);
    EXPECT_TRUE(delegate.IsTargetDestroyed());
}

TEST_F(Delegates, MessagesReachRegisteredMethodsOfNamedObjects) {
    Receiver& receiver = GameObject::Create("ADManager").AddComponent<Receiver>();
    EXPECT_TRUE(MessageRouter::Send("ADManager", "OnPing", "{\"a\":1}"));
    EXPECT_EQ(receiver.got, "{\"a\":1}");
    EXPECT_FALSE(MessageRouter::Send("ADManager", "Missing", ""));
    EXPECT_FALSE(MessageRouter::Send("Nobody", "OnPing", ""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    MessageRouter::Post("ADManager", "OnPing", "later");
    EXPECT_EQ(receiver.got, "{\"a\":1}");
    Frames(1);
    EXPECT_EQ(receiver.got, "later");
}

} // namespace
} // namespace engine
