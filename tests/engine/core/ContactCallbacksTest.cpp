// A component type's contact callbacks are known from its declarations, so contact dispatch can skip the
// components whose callbacks would do nothing.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

class Quiet : public Component {};

class Toucher : public Component {
public:
    void OnCollisionStay(const Collision&) override {}
};

class SecretSensor : public Component {
protected:
    void OnTriggerEnter(Collider&) override {}
    void OnTriggerExit(Collider&) override {}
};

class LoudToucher : public Toucher {
public:
    void OnCollisionEnter(const Collision&) override {}
};

TEST(ContactCallbacksTest, EachTypeNamesTheCallbacksItOverridesPublicOrNot) {
    using C = Component;
    EXPECT_EQ(ContactCallbacksOf<Quiet>(), 0) << "nothing overridden";
    EXPECT_EQ(ContactCallbacksOf<Transform>(), 0);
    EXPECT_EQ(ContactCallbacksOf<Toucher>(), C::COLLISION_STAY);
    EXPECT_EQ(ContactCallbacksOf<SecretSensor>(), C::TRIGGER_ENTER | C::TRIGGER_EXIT)
        << "a protected override counts";
    EXPECT_EQ(ContactCallbacksOf<LoudToucher>(), C::COLLISION_ENTER | C::COLLISION_STAY)
        << "an override in a base between counts";
}

} // namespace
} // namespace engine
