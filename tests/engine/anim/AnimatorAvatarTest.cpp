// Rigs: clips name bones and the rig finds each bone's object, so one clip moves models built differently;
// broken rig documents are refused with the place of the fault.
#include "engine/anim/AnimatorAvatar.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {
namespace {

// Turns "Leg" about x from 0 to 40 degrees in one second. Swing is the entry state, so the clip
// runs without any trigger or parameter.
constexpr const char* SWING = R"({"entry": "Swing", "states": {"Swing": {"clip": {"length": 1, "curves": [
    {"path": "Leg", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [40, 0, 0]]]}]}}}})";

class AnimatorAvatarTest : public RuntimeFixture {};

// Each case builds a model that has both a Leg and a Body/Thigh, then checks that the expected one
// turned and the other stayed put. A clip bound to the wrong object, or to both, fails.
TEST_F(AnimatorAvatarTest, AClipMovesTheObjectTheRigNamesForItsBone) {
    struct Case {
        const char* rig; // null: no rig
        const char* moved;
    };
    const Case cases[] = {
        {nullptr, "Leg"},
        {R"({"bones": {"Leg": "Body/Thigh"}})", "Body/Thigh"},
        {R"({"bones": {"Arm": "Body/Thigh"}})", "Leg"}, // a bone the rig does not name keeps its path
    };
    const auto controller = AnimatorController::Parse(SWING, "Swing.controller.json");
    ASSERT_NE(controller, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig ? c.rig : "no rig");
        GameObject& model = GameObject::Create("Model");
        GameObject& body = GameObject::Create("Body", &model.GetTransform());
        Transform& thigh = GameObject::Create("Thigh", &body.GetTransform()).GetTransform();
        Transform& leg = GameObject::Create("Leg", &model.GetTransform()).GetTransform();
        auto& animator = model.AddComponent<Animator>();
        animator.SetController(controller);
        if (c.rig != nullptr) {
            const auto rig = AnimatorAvatar::Parse(c.rig, "Rig.avatar.json");
            ASSERT_NE(rig, nullptr);
            animator.SetAvatar(rig);
        }
        // Thirty frames are half a second, about 20 of the 40 degrees: well above the bound of 5
        // and far from any wrap of the angle.
        Frames(30);
        Transform& moved = std::string(c.moved) == "Leg" ? leg : thigh;
        Transform& still = &moved == &leg ? thigh : leg;
        EXPECT_GT(moved.LocalEulerAngles().x, 5.0f);
        EXPECT_NEAR(still.LocalEulerAngles().x, 0.0f, 1e-3f);
        Destroy(&model);
        Frames(1);
    }
}

// The model has no "Leg", so the clip finds nothing to move until the rig maps that bone to Thigh.
// No state change follows, so SetAvatar itself must cause the new binding.
TEST_F(AnimatorAvatarTest, ARigGivenMidStateBindsTheCurrentClipAgain) {
    const auto controller = AnimatorController::Parse(SWING, "Swing.controller.json");
    GameObject& model = GameObject::Create("Model");
    Transform& thigh = GameObject::Create("Thigh", &model.GetTransform()).GetTransform();
    auto& animator = model.AddComponent<Animator>();
    animator.SetController(controller);
    Frames(10); // "Leg" is missing: nothing moves
    EXPECT_NEAR(thigh.LocalEulerAngles().x, 0.0f, 1e-3f);
    animator.SetAvatar(AnimatorAvatar::Parse(R"({"bones": {"Leg": "Thigh"}})", "Rig.avatar.json"));
    // Even if the clip started over with the rig, ten frames would give 40 * 10 / 60, about 6.7
    // degrees, which still passes the bound of 5.
    Frames(10);
    EXPECT_GT(thigh.LocalEulerAngles().x, 5.0f);
}

TEST_F(AnimatorAvatarTest, BrokenRigsAreRefusedAndSayWhere) {
    struct Case {
        const char* json;
        const char* says;
    };
    // The expected text is the place of the fault inside the document. A document without a bones
    // object is reported at /bones, and an empty bone name leaves nothing after the last slash.
    const Case cases[] = {
        {"{", "bad JSON"},
        {"[]", "/bones"},
        {R"({"bones": ["Leg"]})", "/bones"},
        {R"({"bones": {"Leg": 3}})", "/bones/Leg"},
        {R"({"bones": {"": "Leg"}})", "/bones/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared for each case, so the last error read below belongs to this document.
        log.Clear();
        EXPECT_EQ(AnimatorAvatar::Parse(c.json, "Rig.avatar.json"), nullptr);
        // Must stop the test here, because calling back() on an empty list is undefined.
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors().back().find("Rig.avatar.json"), std::string::npos);
        EXPECT_NE(log.Errors().back().find(c.says), std::string::npos) << log.Errors().back();
    }
}

} // namespace
} // namespace engine::test
