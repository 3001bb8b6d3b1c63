/*
 * Passes control between nested routines and records what a suspended one waits for. A chain of
 * nested routines shares one RoutineState: awaiting a child makes it current, and its end hands
 * control back to the parent. The wait types store their deadline or condition there for
 * Runtime::ResumeRoutines to test.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    RoutineState* state = promise.state;
    // A stopped or failed chain ends here: the awaiting routine does not resume.
    const bool parentAlive = promise.parent && !promise.parent.promise().OwnerDestroyed();
    if (parentAlive && state && !state->error && !state->stopped) {
        state->current = promise.parent;
        return promise.parent;
    }
    if (state) {
        state->done = true;
    }
    // Resuming the no-op handle returns control to Runtime::Resume, which then destroys the chain
    // from its root.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (state) {
        // Runtime::Resume rethrows this under its guard, so a try block in the awaiting routine
        // does not see a child's exception.
        state->error = std::current_exception();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().parent = parent;
    if (state) {
        // The runtime resumes current, so after a wait the innermost routine continues rather than
        // its parent.
        state->current = child;
    }
    return child;
}

namespace {
void SetWait(Routine::Handle handle, RoutineWait wait) {
    if (RoutineState* state = handle.promise().state) {
        state->wait = std::move(wait);
    }
}
} // namespace

void NextFrame::await_suspend(Routine::Handle handle) const {
    // Awaited in frame 10, this is due in frame 11; without the + 1 a routine started in Update
    // would resume later in the same frame.
    SetWait(handle, {RoutineWait::Kind::NextFrame, static_cast<double>(Time::FrameCount() + 1), {}});
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    SetWait(handle, {RoutineWait::Kind::GameSeconds, Time::TimeSinceStart() + seconds, {}});
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
    SetWait(handle, {RoutineWait::Kind::RealSeconds, Time::RealtimeSinceStartup() + seconds, {}});
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    SetWait(handle, {RoutineWait::Kind::Until, 0, condition});
}

void WaitWhile::await_suspend(Routine::Handle handle) const {
    SetWait(handle, {RoutineWait::Kind::Until, 0, [condition = condition] { return !condition(); }});
}

void WaitEndOfFrame::await_suspend(Routine::Handle handle) const {
    SetWait(handle, {RoutineWait::Kind::EndOfFrame, 0, {}});
}

bool RoutineHandle::IsRunning() const {
    // The lock yields null once the runtime has dropped the state, which counts as not running.
    const auto state = m_State.lock();
    return state && !state->done && !state->stopped;
}

} // namespace engine
