/*
 * Runs tweens on simulated frames and reads the animated variables back. Most cases build a tween
 * through Animate, whose getter and setter work on one float member, chain options on the returned
 * handle, let Seconds advance the runtime, then compare the float with the eased value due at that
 * moment. Tweens need a live manager, which the fixture supplies; the last suite goes without one
 * and expects a dead handle and a logged error. Callbacks capture test locals by reference, so
 * each counter belongs to a single case.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/TweenFixture.h"

namespace engine::test {
namespace {

class TweenTest : public TweenFixture {
protected:
    // The start is not passed in: the tween reads it from value through the getter. No ease is set
    // here, so a case that checks exact intermediate numbers has to choose one or rely on the
    // default.
    Tween Animate(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float value = 0;
};

TEST_F(TweenTest, InOutSineReadsHalfWayAtHalfTime) {
    Animate(1, 2).SetEase(Ease::InOutSine);
    Seconds(1);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // This takes the total to 2.1 s, past the 2 s duration, so the end value itself has been
    // written and an exact float comparison holds.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Animate(1, 1);
    Seconds(0.5);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, YoyoOfTwoGoesThereAndBackAndCompletesOnce) {
    int completions = 0;
    float highest = 0;
    Tween tween = Animate(1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopType::Yoyo)
                      .OnUpdate([&] { highest = std::max(highest, value); })
                      .OnComplete([&] { ++completions; });
    Seconds(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // At 1.5 s the first pass is over and the second is half done, so the value has dropped from 1
    // back to 0.5.
    Seconds(1.0);
    EXPECT_NEAR(value, 0.5f, 1e-3f); // on the way back
    // A linear tween moves 1/60, about 0.017, per frame, and no frame has to land exactly on the
    // turn, so the peak may fall short by that much.
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    EXPECT_TRUE(tween.IsActive());
    // 2.5 s is beyond both passes. An even number of yoyo passes ends where the tween started, at
    // 0.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartLoopsBeginFromTheStartEachTime) {
    int completions = 0;
    Animate(1, 1).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    // 1.25 s is a quarter into the second pass, and one second later the third pass stands at the
    // same point. A restart loop jumps back to 0 between passes but stays at the end value after
    // the last.
    Seconds(1.25);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    Seconds(1.0);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completions = 0;
    Tween tween = Animate(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Long enough for 40 passes of 0.5 s; a loop count of -1 sets no limit.
    Seconds(20);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithoutCompletingFiresNoCompletion) {
    int completions = 0;
    Tween tween = Animate(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Seconds(0.5);
    tween.Kill();
    // Copied after the kill, so any later write by the tween would show up as a difference.
    const float stopped = value;
    Seconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_FALSE(tween.IsActive());
    tween.SetEase(Ease::InQuad).Kill(true); // a dead handle ignores everything
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEnd) {
    int completions = 0;
    Tween tween = Animate(4, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Seconds(0.2);
    // The kill comes 0.2 s into the first of three passes. The passes run 0 to 4, 4 to 0 and 0 to
    // 4, so the jump lands on 4, with one completion for the whole tween and not one per skipped
    // pass.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f); // three yoyo passes end at the far end
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndOnStartFiresOnce) {
    int starts = 0;
    value = 2;
    Animate(4, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2).OnStart([&] { ++starts; });
    Seconds(0.4);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(starts, 0);
    value = 3; // the start value is read when the delay ends
    // One second in all, less the 0.5 s delay, leaves the tween half way: 3 + (4 - 3) * 0.5 = 3.5.
    // A start read at creation would give 3 instead.
    Seconds(0.6);
    EXPECT_NEAR(value, 3.5f, 0.02f);
    // The second pass is now under way, so a callback fired per pass would have counted 2.
    Seconds(1.0);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, UnscaledTweensMoveAtTimeScaleZero) {
    float scaled = 0;
    // The control: it keeps the default scaled time and must stand still while the unscaled one
    // moves.
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Animate(1, 1).SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_GT(value, 0.5f);
    // The time scale is static and would otherwise stay at zero for later tests in the same
    // process.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, FixedStepTweensAdvanceWithEachPhysicsStepNotWithTheFrames) {
    // Frames of 1/60 s against steps of 1/50 s: a frame tween moves on every frame, a fixed-step one by the
    // same share on every step, so a body it moves never gets two frames' path in one step.
    std::vector<float> framed;
    std::vector<float> stepped;
    float a = 0;
    float b = 0;
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 10.0f).SetEase(Ease::Linear).OnUpdate([&] {
        framed.push_back(a);
    });
    Tween::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 10.0f)
        .SetEase(Ease::Linear)
        .SetFixedStep()
        .OnUpdate([&] { stepped.push_back(b); });
    Seconds(1);
    EXPECT_EQ(framed.size(), 60u);
    // The step count may be one off, as the last frame can end between two steps.
    ASSERT_NEAR(static_cast<double>(stepped.size()), 1.0 / Time::FIXED_DELTA_TIME, 1.0);
    // 10 units in 10 s is 1 unit per second, so each step must add exactly one step length. This
    // needs the linear ease; a curve would change the share from step to step.
    for (std::size_t i = 1; i < stepped.size(); ++i) {
        EXPECT_NEAR(stepped[i] - stepped[i - 1], Time::FIXED_DELTA_TIME, 1e-4) << "step " << i;
    }
    EXPECT_NEAR(a, b, 0.03f) << "both keep game time";
}

class Dial : public Component {
public:
    float angle = 0;
};

TEST_F(TweenTest, TweenBoundToADestroyedTargetStopsWithoutTouchingIt) {
    GameObject& object = GameObject::Create("Dial");
    Dial& dial = object.AddComponent<Dial>();
    int writes = 0;
    int completions = 0;
    // The lambdas hold a bare pointer, so only SetTarget tells the tween that the dial is gone. A
    // call after that would touch a dead object.
    Dial* raw = &dial;
    Tween tween = Tween::To([raw] { return raw->angle; },
                            [raw, &writes](float v) {
                                ++writes;
                                raw->angle = v;
                            },
                            90.0f, 1.0f)
                      .SetTarget(&dial)
                      .OnComplete([&] { ++completions; });
    Seconds(0.25);
    const int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    Destroy(object);
    Seconds(1);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    // The manager has dropped the tween too; the handle does not merely report it dead.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATargetWhoseNewParentIsDestroyedStopsTheTweenAtOnce) {
    GameObject& object = GameObject::Create("Dial");
    Dial& dial = object.AddComponent<Dial>();
    int writes = 0;
    // The setter only counts and touches no object, so a late call shows up as a number.
    Tween tween =
        Tween::To([] { return 0.0f; }, [&writes](float) { ++writes; }, 90.0f, 1.0f).SetTarget(&dial);
    Seconds(0.1);
    ASSERT_GT(writes, 0);
    // Moved under another parent after the tween first looked its target up.
    GameObject& holder = GameObject::Create("Holder");
    object.GetTransform().SetParent(&holder.GetTransform());
    Seconds(0.1);
    const int writesBefore = writes;
    ASSERT_GT(writesBefore, 0);
    Destroy(holder);
    Frames(1);
    EXPECT_EQ(writes, writesBefore) << "a target under a parent on its way out is as good as gone";
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
    GameObject& object = GameObject::Create("Box");
    Transform& transform = object.GetTransform();
    DoMove(transform, {2, 4, 6}, 1).SetEase(Ease::Linear);
    DoScale(transform, 3, 1);
    Seconds(0.5);
    EXPECT_NEAR(transform.Position().y, 2.0f, 0.02f);
    Seconds(0.6);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().z, 3.0f, 1e-4f);

    // Two single-axis tweens share the transform. Z must stay at 6 and each axis must reach its
    // own end, so neither may write back a stale full position.
    DoLocalMoveY(transform, 0, 1);
    DoMoveX(transform, -2, 1);
    Seconds(1.1);
    EXPECT_NEAR(transform.LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().z, 6.0f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShorterArc) {
    GameObject& object = GameObject::Create("Turner");
    Transform& transform = object.GetTransform();
    DoRotate(transform, {0, 350, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    // Half of the 10-degree turn the short way, not half of 350.
    EXPECT_NEAR(transform.EulerAngles().y, 355.0f, 0.2f);
    Seconds(0.6);
    EXPECT_NEAR(transform.EulerAngles().y, 350.0f, 0.05f);
}

TEST_F(TweenTest, ColoursAndVectorsInterpolateComponentWise) {
    Color colour = Color::Black();
    Vector2 point{0, 0};
    // Black starts with alpha 1, so alpha falls to 0.5 at half time while red rises to 0.5 and
    // green to 0.25.
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0.5f, 0, 0), 1)
        .SetEase(Ease::Linear);
    Tween::To([&] { return point; }, [&](Vector2 p) { point = p; }, Vector2(2, -2), 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(point.y, -1.0f, 1e-3f);
}

TEST_F(TweenTest, ManagersNestAndTheNewestIsCurrent) {
    TweenManager* current = TweenManager::Current();
    ASSERT_EQ(current, &tweens);
    {
        // Managers nest; a fresh one takes over while it lives.
        TweenManager inner(runtime);
        EXPECT_EQ(TweenManager::Current(), &inner);
    }
    EXPECT_EQ(TweenManager::Current(), &tweens);
}

// Derives from RuntimeFixture directly, so no TweenManager exists while its tests run.
class NoManagerTest : public RuntimeFixture {};

TEST_F(NoManagerTest, WithoutAManagerATweenIsDeadAndLogged) {
    float value = 0;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TweenManager"));
    Frames(10);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

} // namespace
} // namespace engine::test
