#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/IRecycleObject.h"

namespace upright {

// A pool whose elements come from a factory and hear their own OnGet and OnRelease. Like ObjectPool it
// owns what it created for its whole life and hands out pointers.
template <typename T> class ObjectPoolV2 {
    static_assert(std::is_base_of_v<IRecycleObject, T>, "pooled elements implement IRecycleObject");

public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit ObjectPoolV2(Factory actionNew) : m_ActionNew(std::move(actionNew)) {}

    int CountAll() const { return static_cast<int>(m_Created.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }
    int CountInactive() const { return static_cast<int>(m_Stack.size()); }

    T* Get() {
        T* element = nullptr;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
        } else {
            m_Created.push_back(m_ActionNew());
            element = m_Created.back().get();
        }
        element->OnGet();
        return element;
    }

    void Release(T* element) {
        if (element == nullptr) {
            return;
        }
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            engine::Log::Error("release resource error. Trying to release object that is already in pool.");
            return;
        }
        element->OnRelease();
        m_Stack.push_back(element);
    }

private:
    std::vector<T*> m_Stack;
    std::vector<std::unique_ptr<T>> m_Created;
    Factory m_ActionNew;
};

} // namespace upright
