/*
 * Checks how a sequence places its member tweens in time, and what loops and kills do to them.
 * Tests build a sequence from linear tweens on the fixture's floats, step frames and compare the
 * floats with hand-computed positions. Callbacks write to a journal or a counter, which shows when
 * and how often they ran.
 */
#include "engine/anim/Sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/anim/TweenFixture.h"

namespace engine::test {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // The lambdas copy a pointer to the float, so the float must outlive the tween; the fixture's
    // members do. Linear easing replaces the default curve, so a value is simply its end times the
    // elapsed share.
    Tween Animate(float& target, float end, float duration) {
        float* slot = &target;
        return Tween::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    float a = 0;
    float b = 0;
    float c = 0;
};

TEST_F(SequenceTest, JoinedTweenEndsTheSequenceWhenItsLongestMemberEnds) {
    int completions = 0;
    Sequence sequence = Sequence::Create();
    // Join starts b together with a, so the sequence lasts as long as the longer one, 3 s. At 2 s
    // a is finished but nothing completes; at 3.1 s both are done.
    sequence.Append(Animate(a, 1, 1)).Join(Animate(b, 1, 3));
    sequence.OnComplete([&] { ++completions; });
    Seconds(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 0.5f / 3.0f, 1e-3f);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sequence.IsActive());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, AppendedMembersPlayInTurnWithCallbacksAndIntervals) {
    std::string journal;
    Sequence sequence = Sequence::Create();
    sequence.Append(Animate(a, 1, 1))
        .AppendCallback([&] { journal += "A"; })
        .AppendInterval(0.5f)
        .Append(Animate(b, 2, 1))
        .AppendCallback([&] { journal += "B"; });
    // The tweens and the gap add up to 1 + 0.5 + 1; callbacks take no time. So b runs from 1.5 s
    // to 2.5 s, and at 2 s it is half way to 2.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(journal, "");
    Seconds(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(journal, "A");
    EXPECT_FLOAT_EQ(b, 0.0f); // still in the interval
    Seconds(0.75);
    EXPECT_NEAR(b, 1.0f, 0.02f);
    Seconds(1);
    EXPECT_EQ(journal, "AB");
    EXPECT_FLOAT_EQ(b, 2.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayMembersFromTheirStart) {
    std::string journal;
    int completions = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Animate(a, 1, 1)).AppendCallback([&] { journal += "."; });
    sequence.SetLoops(2).OnComplete([&] { ++completions; });
    // Half a second into the second pass, a has gone back to 0 and climbed to 0.5. The callback
    // runs once per pass, the completion once for the whole sequence.
    Seconds(1.5);
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_EQ(journal, ".");
    Seconds(0.6);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(journal, "..");
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackward) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Animate(a, 1, 1)).Append(Animate(b, 1, 1));
    sequence.SetLoops(2, LoopType::Yoyo);
    // Two seconds forward, then the order reverses: b runs back first, from 1 to 0.5 at 2.5 s,
    // while a waits at 1. At 3.5 s b is back at 0 and a is half way down.
    Seconds(2.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 0.02f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_NEAR(a, 0.5f, 0.02f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KilledSequenceStopsItsMembers) {
    int completions = 0;
    Sequence sequence = Sequence::Create();
    // The test keeps a handle to the member to see that killing the sequence also ends the member,
    // without running its completion.
    Tween member = Animate(a, 1, 1).OnComplete([&] { ++completions; });
    sequence.Append(member);
    Seconds(0.5);
    sequence.Kill();
    const float stopped = a;
    Seconds(1);
    EXPECT_FLOAT_EQ(a, stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(member.IsActive()); // it died with its sequence
}

TEST_F(SequenceTest, SequenceKilledWithCompletionFinishesEveryMember) {
    Sequence sequence = Sequence::Create();
    sequence.Append(Animate(a, 1, 1)).Append(Animate(b, 2, 1)).Join(Animate(c, 3, 0.5f));
    // At 0.1 s neither b nor c has begun, as both start at 1 s. Killing with completion must still
    // bring them to their end values.
    Seconds(0.1);
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 3.0f);
}

} // namespace
} // namespace engine::test
