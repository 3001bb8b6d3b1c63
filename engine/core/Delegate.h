#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
inline std::atomic<std::uint64_t> g_NextCallableId{1};
}

template <typename Signature> class Delegate;

// A callback that compares equal to another built from the same target object and member function (or the
// same free function), so a listener can unregister with a freshly built delegate. Delegates from lambdas
// have no target and equal only their own copies.
template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <typename T> Delegate(T* target, R (T::*method)(Args...)) : m_Target(target) {
        SetKey(method, typeid(method));
        m_Call = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        TrackObject(target);
    }
    template <typename T> Delegate(const T* target, R (T::*method)(Args...) const) : m_Target(target) {
        SetKey(method, typeid(method));
        m_Call = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        TrackObject(target);
    }
    Delegate(R (*function)(Args...)) {
        SetKey(function, typeid(function));
        m_Call = function;
    }
    // Wraps any callable; it has no target.
    template <typename F> static Delegate FromCallable(F&& callable) {
        Delegate delegate;
        const std::uint64_t id = detail::g_NextCallableId++;
        delegate.SetKey(id, typeid(Delegate));
        delegate.m_Call = std::forward<F>(callable);
        return delegate;
    }

    R operator()(Args... args) const { return m_Call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(m_Call); }

    // The object the member function is called on, or nullptr for free functions and callables.
    const void* Target() const { return m_Target; }
    bool HasTarget() const { return m_Target != nullptr; }
    // True when the target is an engine object that has been destroyed since the delegate was built.
    bool IsTargetDestroyed() const { return m_TracksObject && !m_TargetObject; }
    // A readable name of the bound function's type, for messages about mismatched callbacks.
    const char* FunctionTypeName() const { return m_Type ? m_Type->name() : "none"; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        const bool sameType = a.m_Type == b.m_Type || (a.m_Type && b.m_Type && *a.m_Type == *b.m_Type);
        return a.m_Target == b.m_Target && sameType && a.m_Key == b.m_Key;
    }

private:
    template <typename K> void SetKey(const K& key, const std::type_info& type) {
        static_assert(sizeof(K) <= sizeof(m_Key), "member function pointer too large");
        m_Key.fill(0);
        std::memcpy(m_Key.data(), &key, sizeof(K));
        m_Type = &type;
    }
    template <typename T> void TrackObject(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            m_TargetObject = Ref<Object>(const_cast<T*>(target));
            m_TracksObject = true;
        }
    }

    const void* m_Target = nullptr;
    const std::type_info* m_Type = nullptr;
    std::array<unsigned char, 16> m_Key{};
    std::function<R(Args...)> m_Call;
    Ref<Object> m_TargetObject;
    bool m_TracksObject = false;
};

} // namespace engine
