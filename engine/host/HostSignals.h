#pragma once
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// Signals from the operating system to the application: low memory and the application's exit.
// Listeners run on the main thread.
class HostSignals {
public:
    using Listener = Delegate<void()>;

    static void AddLowMemoryListener(const Listener& listener);
    static void RemoveLowMemoryListener(const Listener& listener);
    static void AddQuitListener(const Listener& listener);
    static void RemoveQuitListener(const Listener& listener);

    // Reports low memory from any thread (the OS may say so from its own); delivered by DeliverPosted.
    static void PostLowMemory();
    // Main thread: calls the low-memory listeners if low memory was posted since the last call.
    static void DeliverPosted();
    // Main thread: calls the low-memory listeners now.
    static void RaiseLowMemory();
    // Main thread: the application is about to exit; calls the quit listeners once.
    static void RaiseQuit();

    // Forgets every listener and pending signal (tests).
    static void Reset();
};

} // namespace engine
