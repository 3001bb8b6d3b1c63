/*
 * Plays a small door controller through the engine's frames and checks which state is current and
 * what its clips write into transforms and component fields. The fixture parses the controller,
 * builds the objects and switches the power on; the tests then set parameters, run frames and
 * compare the pose with the state's time. Other tests call the parser and the curve sampler
 * directly, to pin down the error lines for bad documents and the results for odd times and
 * rotations. The last test works without the fixture and loads the same controller from a
 * temporary assets folder through a template.
 */
#include "engine/anim/Animator.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "engine/anim/ValueTweenCore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace engine::test {
namespace {

// A component with one number, so that a curve has something other than a transform to write to.
class Lamp : public Component {
public:
    // The name given here is what the "property" of a curve must match to reach the field.
    static void DescribeFields(ComponentFields<Lamp>& fields) { fields.Field("intensity", &Lamp::intensity); }
    float intensity = 0;
};
// Registration lets the type be found by its name, as the template in the last test needs for its
// "Lamp" entry.
UPRIGHT_COMPONENT(Lamp);

// "Opening" gives no length, so it ends at its last key, one second in, and exitTime 1 waits for
// that end. The "*" transition leaves from whatever state is current once powered is false.
constexpr const char* DOOR = R"({
  "parameters": {"open": "trigger", "powered": "bool"},
  "entry": "Closed",
  "states": {
    "Closed": {},
    "Opening": {"clip": {"curves": [{"path": "Lid", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
                                    {"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]}]}},
    "Glowing": {"speed": 2, "clip": {"loop": true, "length": 1,
                "curves": [{"path": ".", "component": "Lamp", "property": "intensity", "keys": [[0, 0], [1, 2]]}]}},
    "Off": {}
  },
  "transitions": [
    {"from": "Closed", "to": "Opening", "trigger": "open"},
    {"from": "Opening", "to": "Glowing", "exitTime": 1, "bool": "powered"},
    {"from": "*", "to": "Off", "bool": "powered", "equals": false}
  ]
})";

class AnimatorTest : public RuntimeFixture {
protected:
    // Powered is set before any frame runs, because a frame that finds it false would take the "*"
    // transition to Off.
    void SetUp() override {
        controller = AnimatorController::Parse(DOOR, "Door.json");
        ASSERT_NE(controller, nullptr);
        GameObject& door = GameObject::Create("Door");
        lid = &GameObject::Create("Lid", &door.GetTransform()).GetTransform();
        lamp = &door.AddComponent<Lamp>();
        animator = &door.AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetBool("powered", true);
    }
    // Turns seconds into frames at 60 a second; adding 0.5 rounds to the nearest frame instead of
    // down.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::shared_ptr<AnimatorController> controller;
    // The scene owns the objects behind these three pointers; the fixture only borrows them.
    Transform* lid = nullptr;
    Lamp* lamp = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsAClipThatKeysTheTree) {
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    // Half a second without the trigger shows that Closed does not move on by itself.
    Seconds(0.5);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    animator->SetTrigger("open");
    Seconds(0.5);
    EXPECT_EQ(animator->CurrentState(), "Opening");
    // The tolerance is a little more than one frame, 1/60 s or about 0.017. The checks below
    // compare with the measured state time instead of 0.5, so they can be much tighter.
    EXPECT_NEAR(animator->StateTime(), 0.5f, 0.02f);
    EXPECT_NEAR(lid->LocalPosition().y, animator->StateTime(), 1e-3f);
    EXPECT_NEAR(lid->LocalEulerAngles().z, 90.0f * animator->StateTime(), 0.1f);
    // Brings the total since the trigger to about 1.05 s, just past the one-second clip.
    Seconds(0.55);
    // Played out, and powered: on to the looping glow at double speed.
    EXPECT_EQ(animator->CurrentState(), "Glowing");
    // The glow has no curve for the lid, so the lid must keep the last key of the clip it left.
    EXPECT_NEAR(lid->LocalPosition().y, 1.0f, 1e-4f);
    // Halfway through the second pass, the ramp from 0 to 2 stands near 1.
    Seconds(0.75); // 1.5 s of a 1 s loop
    EXPECT_NEAR(lamp->intensity, 1.0f, 0.1f);
}

TEST_F(AnimatorTest, BoolsDriveAnyStateTransitionsAndUnknownParametersAreLogged) {
    Frames(1);
    animator->SetBool("powered", false);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Off");
    // Powered is still false, so the "*" transition still matches while the door is already in
    // Off; the state must hold.
    Frames(5);
    EXPECT_EQ(animator->CurrentState(), "Off");
    animator->SetTrigger("slam");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger parameter \"slam\""));
    // Play switches at once and needs no transition. The state is checked before another frame
    // runs, since powered is still false.
    animator->Play("Opening");
    EXPECT_EQ(animator->CurrentState(), "Opening");
}

TEST_F(AnimatorTest, MalformedControllersAreOneLineEach) {
    // The trigger "t" is not declared either, yet one line is expected: the missing target state
    // is reported and nothing more.
    EXPECT_EQ(AnimatorController::Parse(
                  R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "trigger": "t"}]})",
                  "Bad.json"),
              nullptr);
    // A position key needs three numbers, and this one has the single number 1.
    EXPECT_EQ(AnimatorController::Parse(
                  R"({"states": {"A": {"clip": {"curves": [{"property": "position", "keys": [[0, 1]]}]}}}})",
                  "Keys.json"),
              nullptr);
    EXPECT_EQ(AnimatorController::Parse("{", "Syntax.json"), nullptr);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Bad.json at /transitions/0/to: no state \"B\""));
    EXPECT_THAT(errors[1], ::testing::HasSubstr(
                               "Keys.json at /states/A/clip/curves/0/keys/0: expected [time, [x, y, z]]"));
    EXPECT_THAT(errors[2], ::testing::HasSubstr("Syntax.json: bad JSON"));
}

TEST_F(AnimatorTest, NonFiniteNumbersAndMistypedPathsAreRefusedWithOneLineNotAThrow) {
    // 1e39 overflows a float to infinity.
    const struct {
        const char* what;
        // The JSON of a single state, which is placed in the document under the name S; hence the
        // /states/S in each expected place.
        const char* state;
        const char* error;
    } cases[] = {
        {"an infinite speed", R"({"speed": 1e39, "clip": {"curves": []}})",
         "/states/S/speed: expected a finite"},
        {"a path that is a number",
         R"({"clip": {"curves": [{"path": 7, "property": "position", "keys": [[0, [0, 0, 0]]]}]}})",
         "/states/S/clip/curves/0/path: expected a path text"},
        {"an infinite key time",
         R"({"clip": {"curves": [{"property": "position", "keys": [[0, [0, 0, 0]], [1e39, [0, 1, 0]]]}]}})",
         "/states/S/clip/curves/0/keys/1: expected [time"},
        {"an infinite key value",
         R"({"clip": {"curves": [{"property": "scale", "keys": [[0, [1, 1e39, 1]]]}]}})",
         "/states/S/clip/curves/0/keys/0: expected [time"},
        {"an infinite length", R"({"clip": {"length": 1e39, "curves": []}})", "/states/S/clip/length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const std::string json = std::string(R"({"states": {"S": )") + c.state + "}}";
        EXPECT_EQ(AnimatorController::Parse(json, "Odd.json"), nullptr);
        const auto errors = log.Errors();
        // Exactly one line, so a refused number must not set off further errors.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("Odd.json at " + std::string(c.error)));
    }
}

TEST_F(AnimatorTest, ANonFiniteTimeSamplesAKeyInsteadOfReadingPastTheKeys) {
    AnimationClip::Curve curve;
    // Two keys with different values in every axis, so the result shows which key was taken.
    curve.keys = {{0, Vector3(1, 2, 3)}, {1, Vector3(4, 5, 6)}};
    // Every comparison with NaN is false, so a key search cannot rely on one to stop it; the first
    // key is the expected answer. Infinite times clamp to the key at their end.
    EXPECT_EQ(AnimationClip::Sample(curve, std::nanf("")), Vector3(1, 2, 3));
    EXPECT_EQ(AnimationClip::Sample(curve, INFINITY), Vector3(4, 5, 6));
    EXPECT_EQ(AnimationClip::Sample(curve, -INFINITY), Vector3(1, 2, 3));

    // A looping glow driven at an infinite speed from code keeps a finite pose.
    Frames(1);
    animator->Play("Glowing");
    // The bounds below are the lowest and highest key of the glow, 0 and 2, and hold for any valid
    // pose whatever time the loop arrives at.
    for (const float speed : {INFINITY, std::nanf("")}) {
        animator->SetSpeed(speed);
        Frames(2);
        EXPECT_TRUE(std::isfinite(lamp->intensity)) << "speed " << speed;
        EXPECT_GE(lamp->intensity, 0.0f);
        EXPECT_LE(lamp->intensity, 2.0f);
    }
}

TEST_F(AnimatorTest, ARotationCurveTurnsBetweenTheRightKeysAlongTheShorterArc) {
    AnimationClip::Curve curve;
    curve.property = AnimationClip::Property::Rotation;
    curve.keys = {{0, Vector3(0, 0, 0)}, {1, Vector3(0, 0, 350)}, {2, Vector3(90, 0, 10)}};
    // The last time steps back to the first pair of keys after the second was used, so sampling
    // must not depend on time moving forward. At 1.0 the time falls exactly on a key.
    for (const float time : {0.25f, 0.5f, 1.0f, 1.5f, 0.75f}) {
        SCOPED_TRACE(time);
        // Picks the pair of keys around the time: 0.25 lies between keys 0 and 1 with t = 0.25,
        // and 1.5 between keys 1 and 2 with t = 0.5.
        const std::size_t next = time < 1 ? 1 : 2;
        const AnimationClip::Key& a = curve.keys[next - 1];
        const AnimationClip::Key& b = curve.keys[next];
        const float t = (time - a.time) / (b.time - a.time);
        const Vector3 expected =
            QuaternionToEuler(Interpolate(EulerToQuaternion(a.value), EulerToQuaternion(b.value), t));
        EXPECT_EQ(AnimationClip::Sample(curve, time), expected) << "the same pose as turned from the keys";
    }
    // Halfway along the 10 degrees back from 0 is -5, which reads as 355; blending the plain
    // angles would give 175.
    const Vector3 quarter = AnimationClip::Sample(curve, 0.5f);
    EXPECT_NEAR(quarter.z, 355.0f, 1e-3f) << "0 to 350 degrees turns back by 10, not on by 350";
}

TEST(AnimatorTemplateTest, TemplatesNameTheAnimatorAndItsControllerByPath) {
    LogCapture log;
    Runtime runtime(std::make_unique<VirtualClock>(0));
    TempDir folder;
    // The assets root is shared by the whole process, so it is set back at the end of the test.
    Paths::SetAssetsRoot(folder.Path());
    std::filesystem::create_directories(folder.Path() / "Resources/AnimatorController");
    // The template's "AnimatorController/Door" leaves out both the Resources folder and the
    // ".controller.json" ending, so the file must lie at this path to be found.
    std::ofstream(folder.Path() / "Resources/AnimatorController/Door.controller.json") << DOOR;
    auto parsed = Template::Parse(R"({"name": "Door", "components": [{"type": "Lamp"},
        {"type": "Animator", "controller": "AnimatorController/Door", "speed": 1.5}]})",
                                  "Door.json");
    ASSERT_NE(parsed, nullptr);
    GameObject* door = parsed->Instantiate();
    auto* animator = door->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.5f);
    EXPECT_NE(animator->Controller()->FindState("Glowing"), nullptr);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    // The objects go before the cache is emptied. Without the clearing, a later test could be
    // handed this controller after its temporary folder is gone.
    runtime.GetScene().DestroyAll();
    Resources::ClearCache();
    Paths::SetAssetsRoot({});
}

} // namespace
} // namespace engine::test
