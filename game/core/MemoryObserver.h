#pragma once
#include <vector>

#include "engine/core/Delegate.h"

namespace upright {

// Callbacks to run when the platform reports low memory.
class MemoryObserver {
public:
    using Callback = engine::Delegate<void()>;

    // Adds the callback unless an equal one (same object and method) is registered.
    static void RegisterMemoryObserver(const Callback& callback);
    // Removes the first equal callback, if any.
    static void RemoveMemoryObserver(const Callback& callback);
    // Calls the callbacks bound to an object, last registered first; callbacks of free functions are
    // skipped. A callback may remove itself.
    static void OnMemoryWarning();

    static std::vector<Callback>& ObserverList();
};

} // namespace upright
