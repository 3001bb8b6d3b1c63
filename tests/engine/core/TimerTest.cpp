/*
 * Checks one-shot and looping timers, and the clock they run on, by stepping the fixture's runtime
 * through frames of 1/60 s. Callbacks change local counters or lists, which are compared after a
 * chosen number of frames. Frame counts are picked a little before and after a due time, so
 * rounding in the summed frame times cannot change the result. The last tests check scaled,
 * clamped and fixed-step time directly.
 */
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TimerScheduler.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

using Timers = test::RuntimeFixture;

TEST_F(Timers, FireOnceAfterTheirDelayInGameTime) {
    int fired = 0;
    TimerScheduler::Current().After(0.5f, [&] { ++fired; });
    // 29 frames are about 0.483 s, just short of the delay, and two more make about 0.517 s.
    Frames(29);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
    Frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, WaitWhileTimeIsStopped) {
    int game = 0, real = 0;
    TimerScheduler::Current().After(0.1f, [&] { ++game; });
    // The arguments after the callback are the owner, the real-time switch and the loop switch.
    // This timer counts real time, so it fires while the time scale is zero.
    TimerScheduler::Current().After(0.1f, [&] { ++real; }, nullptr, true);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    Frames(7);
    EXPECT_EQ(game, 1);
}

TEST_F(Timers, BoundToADestroyedOwnerNeverFire) {
    int fired = 0;
    GameObject& owner = GameObject::Create("Owner");
    TimerScheduler::Current().After(0.1f, [&] { ++fired; }, &owner);
    GameObject& inactiveOwner = GameObject::Create("Inactive");
    // Adds 10 rather than 1, so the total tells which of the two timers fired.
    TimerScheduler::Current().After(0.1f, [&] { fired += 10; }, &inactiveOwner);
    inactiveOwner.SetActive(false); // deactivation does not drop a timer
    Destroy(owner);
    Frames(10);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(TimerScheduler::Current().Count(), 0u);
}

TEST_F(Timers, CancelLoopAndOrder) {
    std::vector<int> order;
    auto& timers = TimerScheduler::Current();
    timers.After(0.2f, [&] { order.push_back(2); });
    timers.After(0.1f, [&] { order.push_back(1); });
    const TimerHandle cancelled = timers.After(0.1f, [&] { order.push_back(99); });
    const TimerHandle loop = timers.After(0.25f, [&] { order.push_back(5); }, nullptr, false, true);
    timers.Cancel(cancelled);
    Frames(20); // 0.33 s: both one-shots due in one frame run by due time
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5}));
    // The loop is due at 0.25 s and 0.5 s. 35 frames reach about 0.58 s, so exactly one more 5 is
    // added and the next, at 0.75 s, is cancelled in time.
    Frames(15);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 5}));
    timers.Cancel(loop);
    Frames(30);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_FALSE(timers.IsScheduled(loop));
}

TEST_F(Timers, ZeroIntervalLoopRunsOncePerFrame) {
    int fired = 0;
    const TimerHandle loop = TimerScheduler::Current().After(
        0.0f, [&] { ++fired; }, nullptr, false, true);
    Frames(3);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(TimerScheduler::Current().IsScheduled(loop));
    TimerScheduler::Current().Cancel(loop);
}

TEST_F(Timers, CallbacksMayCancelThemselvesAndScheduleMore) {
    auto& timers = TimerScheduler::Current();
    std::vector<int> order;
    TimerHandle self;
    // The callback captures the handle by reference, so it sees the value assigned here by the
    // time a frame runs it.
    self = timers.After(
        0.0f,
        [&] {
            order.push_back(1);
            timers.Cancel(self);
            for (int i = 0; i < 16; ++i) { // grows the list while Tick walks it
                timers.After(0.0f, [&order, i] { order.push_back(10 + i); });
            }
        },
        nullptr, false, true);
    timers.After(0.0f, [&] { order.push_back(2); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    // Timers added during a pass wait for the next one, even with zero delay: two entries from the
    // first frame plus sixteen from the second make 18.
    EXPECT_EQ(order.size(), 18u);
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(Timers, TimeAdvancesByScaledClampedFrames) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 60);
    Time::SetTimeScale(1.0f);
    Frames(1, 5.0); // a five-second hitch advances game time by the clamp only
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5 + Time::MAXIMUM_DELTA_TIME, 1e-5);
    // Real time is not clamped: one second from the first 60 frames plus the five-second hitch.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 6.0, 1e-6);
}

class StepCounter : public Component {
public:
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step, the delta time reads as the fixed step length and not the frame's
        // length.
        seenDelta = Time::DeltaTime();
    }
};

TEST_F(Timers, FixedStepsFollowGameTime) {
    StepCounter& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    Frames(60); // one second: fifty steps of 0.02 s
    EXPECT_EQ(counter.fixed, 50);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(counter.fixed, 50);
}

} // namespace
} // namespace engine
