/*
 * Keeps two listener lists and two flags in one process-wide state. PostLowMemory only sets an
 * atomic flag, which DeliverPosted later turns into listener calls on its own thread. The lists
 * have no lock, so everything else here belongs on the main thread. Adding and removing both purge
 * listeners with dead targets before comparing, which leaves a listener in a list at most once.
 */
#include "engine/host/HostSignals.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct SignalState {
    std::vector<HostSignals::Listener> lowMemory;
    std::vector<HostSignals::Listener> quit;
    std::atomic<bool> lowMemoryPosted{false};
    bool quitRaised = false;
};

SignalState& State() {
    static SignalState state;
    return state;
}

// A listener whose object died compares equal to one built later at the same address: it goes first.
void DropDestroyed(std::vector<HostSignals::Listener>& list) {
    std::erase_if(list, [](const HostSignals::Listener& listener) { return listener.IsTargetDestroyed(); });
}

void AddUnique(std::vector<HostSignals::Listener>& list, const HostSignals::Listener& listener) {
    DropDestroyed(list);
    if (std::find(list.begin(), list.end(), listener) == list.end()) {
        list.push_back(listener);
    }
}

void RemoveFirst(std::vector<HostSignals::Listener>& list, const HostSignals::Listener& listener) {
    DropDestroyed(list);
    const auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) {
        list.erase(it);
    }
}

void CallAll(const std::vector<HostSignals::Listener>& list) {
    // A copy: listeners may unregister while they run.
    const std::vector<HostSignals::Listener> listeners = list;
    for (const auto& listener : listeners) {
        // Checked just before each call, since an earlier listener may have destroyed this one's
        // object. One merely unregistered during the run is still called, from the copy.
        if (listener && !listener.IsTargetDestroyed()) {
            listener();
        }
    }
}

} // namespace

void HostSignals::AddLowMemoryListener(const Listener& listener) {
    AddUnique(State().lowMemory, listener);
}
void HostSignals::RemoveLowMemoryListener(const Listener& listener) {
    RemoveFirst(State().lowMemory, listener);
}
void HostSignals::AddQuitListener(const Listener& listener) {
    AddUnique(State().quit, listener);
}
void HostSignals::RemoveQuitListener(const Listener& listener) {
    RemoveFirst(State().quit, listener);
}

void HostSignals::PostLowMemory() {
    State().lowMemoryPosted = true;
}

void HostSignals::DeliverPosted() {
    // The exchange clears the flag before the listeners run: several posts merge into one
    // delivery, and a post made meanwhile waits for the next.
    if (State().lowMemoryPosted.exchange(false)) {
        RaiseLowMemory();
    }
}

void HostSignals::RaiseLowMemory() {
    CallAll(State().lowMemory);
}

void HostSignals::RaiseQuit() {
    if (State().quitRaised) {
        return;
    }
    // Set before the calls, so a listener that raises quit again returns at once instead of
    // recursing.
    State().quitRaised = true;
    CallAll(State().quit);
}

void HostSignals::Reset() {
    State().lowMemory.clear();
    State().quit.clear();
    State().lowMemoryPosted = false;
    State().quitRaised = false;
}

} // namespace engine
