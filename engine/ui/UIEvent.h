#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A list of listeners invoked in the order they were added (a button's onClick, a drop-down's
// onValueChanged). Listeners are delegates, so a freshly built delegate of the same object and member
// function removes the registered one. Listeners whose target object was destroyed are skipped.
template <typename... Args> class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) { m_Listeners.push_back(std::move(listener)); }
    // Wraps any callable (it can only be removed with RemoveAllListeners).
    template <typename F> void AddListener(F&& callable) {
        m_Listeners.push_back(Listener::FromCallable(std::forward<F>(callable)));
    }
    void RemoveListener(const Listener& listener) { std::erase(m_Listeners, listener); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_Listeners.size()); }

    // Calls every listener; listeners added or removed meanwhile take effect next time.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = m_Listeners;
        for (const Listener& listener : listeners) {
            if (listener && !listener.IsTargetDestroyed()) {
                listener(args...);
            }
        }
    }

private:
    std::vector<Listener> m_Listeners;
};

} // namespace engine
