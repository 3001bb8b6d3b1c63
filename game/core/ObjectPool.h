#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace upright {

// Keeps released elements on a stack and hands them out again, newest first; missing ones are default
// constructed. The pool owns every element it created for its whole life and never destroys one early;
// Get hands out a pointer, Release takes it back. An element from elsewhere may be released into it and
// joins the stack (its owner stays its owner).
template <typename T> class ObjectPool {
    static_assert(std::is_default_constructible_v<T>, "pooled elements are made by default construction");

public:
    using Action = std::function<void(T*)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    // Elements this pool has created.
    int countAll() const { return static_cast<int>(m_Created.size()); }
    int countActive() const { return countAll() - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }

    T* Get() {
        T* element = nullptr;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
        } else {
            m_Created.push_back(std::make_unique<T>());
            element = m_Created.back().get();
        }
        if (m_ActionOnGet) {
            m_ActionOnGet(element);
        }
        return element;
    }

    // Takes an element back. Null is ignored; an element already idle is refused with an error, since a
    // second copy on the stack would be handed to two users at once.
    void Release(T* element) {
        if (element == nullptr) {
            return;
        }
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) {
            m_ActionOnRelease(element);
        }
        m_Stack.push_back(element);
    }

private:
    std::vector<T*> m_Stack;
    std::vector<std::unique_ptr<T>> m_Created;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

} // namespace upright
