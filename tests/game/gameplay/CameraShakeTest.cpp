// The camera's shake: it bobs and rolls the camera for its time, then leaves it exactly where it was, and
// never fights whoever places the camera meanwhile.
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CameraShake.h"

namespace upright::test {
namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() : shake(engine::GameObject::Create("Camera").AddComponent<CameraShake>()) {
        Camera().SetPosition(HOME);
        Camera().SetEulerAngles({6, 0, 0});
        home = Camera().Rotation();
        runner.Run(1, -1);
    }
    ~CameraShakeTest() override { runner.GetRuntime().GetScene().DestroyAll(); }
    engine::Transform& Camera() { return engine::GameObject::Find("Camera")->GetTransform(); }
    // Runs frames; true when the camera stood off its place after any of them.
    bool Run(int frames) {
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
            runner.Run(1, -1);
            moved = moved || Camera().Position() != HOME || Camera().Rotation() != home;
        }
        return moved;
    }

    static constexpr engine::Vector3 HOME{4, 3.5f, 134};
    engine::HeadlessRunner runner{1'700'000'000'000};
    CameraShake& shake;
    engine::Quaternion home;
};

TEST_F(CameraShakeTest, ShakesForItsTimeThenStandsExactlyWhereItWas) {
    struct Case {
        float amplitude;
        float seconds;
        bool shakes;
        const char* why;
    };
    for (const Case& c : {Case{0.2f, 0.3f, true, "a crash's shake"}, Case{0.0f, 0.3f, false, "no amplitude"},
                          Case{0.2f, 0.0f, false, "no time"}, Case{1.0f, 1.0f, true, "a long, strong one"}}) {
        SCOPED_TRACE(c.why);
        shake.Shake(c.amplitude, c.seconds);
        EXPECT_EQ(shake.IsShaking(), c.shakes);
        EXPECT_EQ(Run(static_cast<int>(c.seconds * 60) + 2), c.shakes);
        EXPECT_FALSE(shake.IsShaking());
        EXPECT_EQ(Camera().Position(), HOME);
        EXPECT_EQ(Camera().Rotation(), home);
        Run(3);
        EXPECT_EQ(Camera().Position(), HOME) << "nothing is left behind once it stopped";
    }
}

TEST_F(CameraShakeTest, ACameraPlacedDuringTheShakeKeepsItsNewPlace) {
    shake.Shake(0.3f, 0.5f);
    Run(5);
    // What the follower and a revive's snap do: x ahead, a new height.
    const engine::Vector3 placed(9, 5, 134);
    Camera().SetPosition(placed);
    Run(40);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(Camera().Position(), placed);
    EXPECT_EQ(Camera().Rotation(), home);
}

TEST_F(CameraShakeTest, AWeakerShakeDoesNotCutAStrongerOneShort) {
    shake.Shake(0.5f, 0.5f);
    Run(3);
    shake.Shake(0.05f, 0.1f);
    Run(10);
    EXPECT_TRUE(shake.IsShaking()) << "the strong shake runs its full half second";
    Run(30);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(Camera().Position(), HOME);
}

} // namespace
} // namespace upright::test
