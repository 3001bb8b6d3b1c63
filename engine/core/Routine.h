#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

struct RoutineState;

// A routine: a C++20 coroutine hosted by a component and resumed by the runtime once a frame.
// Write it as a member returning Routine and co_await the waits below, or another Routine (it runs to
// its end first). Start it with Component::StartRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        // The engine object a member routine runs on (its first parameter is that object): once it is
        // destroyed the routine must not resume into it, whoever hosts the chain.
        Ref<Object> owner;
        bool hasOwner = false;

        promise_type() = default;
        template <typename Self, typename... Rest> explicit promise_type(Self& self, Rest&...) {
            // GCC deduces Self as a reference to the object type.
            using Bare = std::remove_cvref_t<Self>;
            if constexpr (std::is_base_of_v<Object, Bare>) {
                owner = Ref<Object>(const_cast<Bare*>(&self));
                hasOwner = true;
            }
        }
        bool OwnerDestroyed() const { return hasOwner && !owner; }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one until it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {m_Handle}; }

    Handle Release() { return std::exchange(m_Handle, {}); }
    bool IsValid() const { return static_cast<bool>(m_Handle); }

private:
    Handle m_Handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double until = 0;       // frame number or deadline in seconds
    std::function<bool()> condition;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
// Resume once this many seconds of game time have passed (stops at time scale 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
// Resume on the first frame on which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
// Resume on the first frame on which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};
// Resume at the end of this frame, after rendering.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine; stays safe to use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_State(std::move(state)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return m_State; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.m_State.owner_before(b.m_State) && !b.m_State.owner_before(a.m_State);
    }

private:
    std::weak_ptr<RoutineState> m_State;
};

} // namespace engine
