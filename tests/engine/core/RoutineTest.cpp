/*
 * Drives coroutine routines frame by frame and checks when they resume, what ends them and what is
 * left behind. A component offers small routines that push marker numbers into a shared list, so
 * the list's contents show how far each one got and in which order. A test starts a routine,
 * advances the fixture's runtime with Frames, then compares the markers, the handle and the
 * runtime's routine count. StartRoutine runs the body up to its first wait at once, so markers can
 * appear before any frame has passed.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

class Host : public Component {
public:
    std::vector<int> steps;

    // Pushes the index before each wait and 100 after the last one. CountFrames(2) therefore gives
    // 0 on start, 1 in the first frame and 100 in the second.
    Routine CountFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            steps.push_back(i);
            co_await NextFrame{};
        }
        steps.push_back(100);
    }
    Routine GameWait(float seconds) {
        co_await WaitSeconds{seconds};
        steps.push_back(1);
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        steps.push_back(2);
    }
    Routine Inner() {
        steps.push_back(10);
        co_await NextFrame{};
        steps.push_back(11);
    }
    Routine Outer() {
        steps.push_back(1);
        co_await Inner();
        steps.push_back(2);
    }
    // The coroutine keeps only a reference to the flag, so the caller's variable must outlive the
    // routine.
    Routine Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        steps.push_back(7);
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    // Handle of the outer routine, which a nested one uses to stop its own parent. It must be
    // assigned before the frame in which StopsFromChild resumes.
    RoutineHandle self;
    Routine StopsFromChild() {
        steps.push_back(10);
        co_await NextFrame{};
        StopRoutine(self);
        steps.push_back(11);
    }
    Routine ThrowsFromChild() {
        steps.push_back(10);
        co_await NextFrame{};
        throw std::runtime_error("child failed");
    }
    // Awaits whichever member routine is passed in. Marker 1 shows that the parent started, and
    // marker 2 would show that it resumed after the child.
    Routine ParentOf(Routine (Host::*child)()) {
        steps.push_back(1);
        co_await (this->*child)();
        steps.push_back(2);
        co_await NextFrame{};
        steps.push_back(3);
    }
    // The condition is quiet while the list is empty and throws once the test has pushed
    // something, so the failure comes from a later check and not from the start. Marker 99 would
    // mean the routine got past its wait.
    Routine ThrowingWait() {
        co_await WaitUntil{[this] {
            if (!steps.empty()) {
                throw std::runtime_error("predicate failed");
            }
            return false;
        }};
        steps.push_back(99);
    }
    // Stops all routines of the host while this one is still executing. The body runs on to its
    // next wait and is not resumed, so marker 2 must not appear.
    Routine StopsItself() {
        steps.push_back(1);
        StopAllRoutines();
        co_await NextFrame{};
        steps.push_back(2);
    }
};

class Routines : public test::RuntimeFixture {
protected:
    // The base fixture is constructed first, so its runtime already exists when this initializer
    // creates the object.
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(Routines, StopOrFailureInsideANestedRoutineEndsTheWholeChain) {
    for (auto child : {&Host::StopsFromChild, &Host::ThrowsFromChild}) {
        host.steps.clear();
        // StartRoutine returns once parent and child have reached the child's first wait, with
        // markers 1 and 10 pushed. The handle is thus stored before the child uses it in the next
        // frame.
        host.self = host.StartRoutine(host.ParentOf(child));
        Frames(3);
        EXPECT_EQ(host.steps.front(), 1);
        EXPECT_EQ(std::count(host.steps.begin(), host.steps.end(), 2), 0) << "the parent never resumes";
        EXPECT_FALSE(host.self.IsRunning());
        EXPECT_EQ(runtime.RoutineCount(), 0u);
    }
    // Only the throwing child logs an exception, so the count over both passes is one.
    EXPECT_EQ(log.Count(LogLevel::Exception, "child failed"), 1);
}

TEST_F(Routines, ThrowingWaitConditionIsLoggedOnceAndEndsTheRoutine) {
    RoutineHandle handle = host.StartRoutine(host.ThrowingWait());
    host.steps.push_back(0); // from now on the condition throws
    Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Exception, "predicate failed"), 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.steps, (std::vector<int>{0}));
}

TEST_F(Routines, AwaitedRoutineOfAnotherObjectEndsTheChainWhenThatObjectDies) {
    Host& other = GameObject::Create("Other").AddComponent<Host>();
    // A lambda coroutine reads its captures through the closure object, not from its own frame.
    // The closure is therefore a named local that lives as long as the routine can resume; a
    // temporary would leave the captures dangling.
    auto awaitsOther = [&]() -> Routine {
        co_await other.Inner();
        host.steps.push_back(2);
    };
    RoutineHandle handle = host.StartRoutine(awaitsOther());
    DestroyImmediate(&other.GetGameObject()); // gone before the awaited routine's next step
    Frames(3);
    // The host that started the chain is still alive, so it is the death of the awaited routine's
    // owner that ends it.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(host.steps.empty()) << "nothing resumes into the destroyed object or past it";
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(Routines, RoutineStartedOnAnotherHostEndsWithThatHost) {
    Host& other = GameObject::Create("Other").AddComponent<Host>();
    RoutineHandle started;
    auto starter = [&]() -> Routine {
        started = other.StartRoutine(other.CountFrames(100));
        // The inner routine would need 100 frames and the test runs four, so this wait can only
        // end through the destruction of the other host.
        co_await WaitUntil{[&] { return !started.IsRunning(); }};
        host.steps.push_back(50);
    };
    host.StartRoutine(starter());
    Frames(2);
    Destroy(other.GetGameObject());
    Frames(2);
    EXPECT_FALSE(started.IsRunning());
    EXPECT_EQ(host.steps, (std::vector<int>{50}));
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(Routines, RunAtOnceThenOncePerFrame) {
    host.StartRoutine(host.CountFrames(2));
    EXPECT_EQ(host.steps, (std::vector<int>{0}));
    Frames(1);
    EXPECT_EQ(host.steps, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(host.steps, (std::vector<int>{0, 1, 100}));
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

// Inner starts inside the same call, which gives 1 and 10 before any frame. When it finishes,
// Outer goes on in that same frame, so 11 and 2 arrive together.
TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.steps, (std::vector<int>{1, 10}));
    Frames(1);
    EXPECT_EQ(host.steps, (std::vector<int>{1, 10, 11, 2}));
}

TEST_F(Routines, StopWithTheirHostAndByHandle) {
    RoutineHandle first = host.StartRoutine(host.CountFrames(10));
    EXPECT_TRUE(first.IsRunning());
    host.StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());

    host.steps.clear();
    RoutineHandle second = host.StartRoutine(host.CountFrames(10));
    host.SetEnabled(false);
    EXPECT_FALSE(second.IsRunning()) << "disabling the host stops its routines";
    Frames(3);
    EXPECT_EQ(host.steps, (std::vector<int>{0}));

    host.SetEnabled(true);
    RoutineHandle third = host.StartRoutine(host.CountFrames(10));
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(third.IsRunning()) << "deactivating the object stops them too";

    host.GetGameObject().SetActive(true);
    RoutineHandle fourth = host.StartRoutine(host.CountFrames(10));
    // Destroy takes effect by the end of the next frame, so a frame runs before the handle is
    // checked.
    Destroy(host.GetGameObject());
    Frames(1);
    EXPECT_FALSE(fourth.IsRunning());
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(Routines, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
    host.StartRoutine(host.GameWait(0.5f));
    host.StartRoutine(host.RealWait(0.5f));
    Time::SetTimeScale(0.0f);
    // Sixty frames of 1/60 s make one real second, enough for the real wait of 0.5 s, while game
    // time stands still.
    Frames(60);
    EXPECT_EQ(host.steps, (std::vector<int>{2}));
    Time::SetTimeScale(1.0f);
    Frames(31);
    EXPECT_EQ(host.steps, (std::vector<int>{2, 1}));
}

TEST_F(Routines, GameWaitFollowsTimeScale) {
    host.StartRoutine(host.GameWait(1.0f));
    Time::SetTimeScale(2.0f);
    // At double speed a frame adds 2/60 s of game time: 29 frames give about 0.97 s, short of the
    // wait, and 31 give about 1.03 s.
    Frames(29);
    EXPECT_TRUE(host.steps.empty());
    Frames(2);
    EXPECT_EQ(host.steps, (std::vector<int>{1}));
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    host.StartRoutine(host.Until(flag));
    Frames(3);
    EXPECT_TRUE(host.steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host.steps, (std::vector<int>{7}));
}

TEST_F(Routines, FailureIsLoggedAndEndsOnlyThatRoutine) {
    host.StartRoutine(host.Throws());
    RoutineHandle other = host.StartRoutine(host.CountFrames(5));
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(Routines, RoutineMayStopItself) {
    host.StartRoutine(host.StopsItself());
    Frames(2);
    EXPECT_EQ(host.steps, (std::vector<int>{1}));
    EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(Routines, InactiveHostCannotStartRoutines) {
    host.GetGameObject().SetActive(false);
    // Calling the coroutine function runs none of its body. StartRoutine refuses before the first
    // step, so not even marker 0 is pushed and the returned handle is not running.
    EXPECT_FALSE(host.StartRoutine(host.CountFrames(1)).IsRunning());
    EXPECT_TRUE(host.steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
}

} // namespace
} // namespace engine
