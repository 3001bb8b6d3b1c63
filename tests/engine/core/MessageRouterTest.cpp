// A message finds its object among the registered receivers, and still answers as the scene's search
// did: the active object of that name, the first in scene order when several bear it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MessageRouter.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

class Inbox : public Component {
public:
    std::string got;
    Inbox() {
        // Registered before it is attached, as the game's managers do in their constructors.
        RegisterMessage("OnPing", [this](const std::string& text) { got = text; });
    }
};

using MessageRouterTest = test::RuntimeFixture;

TEST_F(MessageRouterTest, ReachesTheActiveReceiverOfThatName) {
    for (int i = 0; i < 50; ++i) {
        GameObject::Create("Filler " + std::to_string(i));
    }
    GameObject& asleep = GameObject::Create("Host");
    Inbox& sleeping = asleep.AddComponent<Inbox>();
    asleep.SetActive(false);
    GameObject& host = GameObject::Create("Host");
    Inbox& awake = host.AddComponent<Inbox>();

    EXPECT_TRUE(MessageRouter::Send("Host", "OnPing", "one"));
    EXPECT_EQ(awake.got, "one") << "the active object of the name";
    EXPECT_EQ(sleeping.got, "") << "an inactive object hears nothing";

    host.SetActive(false);
    EXPECT_FALSE(MessageRouter::Send("Host", "OnPing", "two")) << "no active object of the name";
    asleep.SetActive(true);
    EXPECT_TRUE(MessageRouter::Send("Host", "OnPing", "three"));
    EXPECT_EQ(sleeping.got, "three");

    asleep.SetName("Renamed");
    EXPECT_FALSE(MessageRouter::Send("Host", "OnPing", "four")) << "a renamed object is no longer found";
    EXPECT_TRUE(MessageRouter::Send("Renamed", "OnPing", "five"));
    EXPECT_EQ(sleeping.got, "five");

    Destroy(asleep);
    Frames(1);
    EXPECT_FALSE(MessageRouter::Send("Renamed", "OnPing", "six")) << "a destroyed receiver is gone";
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(MessageRouterTest, SeveralReceiversOfOneNameGoBySceneOrder) {
    Inbox& first = GameObject::Create("Twin").AddComponent<Inbox>();
    Inbox& second = GameObject::Create("Twin").AddComponent<Inbox>();
    EXPECT_TRUE(MessageRouter::Send("Twin", "OnPing", "hello"));
    EXPECT_EQ(first.got, "hello");
    EXPECT_EQ(second.got, "");
}

TEST_F(MessageRouterTest, AnObjectWithoutReceiversIsStillNamedInTheWarning) {
    GameObject::Create("Silent");
    EXPECT_FALSE(MessageRouter::Send("Silent", "OnPing", "x"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SendMessage OnPing has no receiver on Silent"));
}

} // namespace
} // namespace engine
