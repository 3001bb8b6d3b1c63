/*
 * Keeps the per-name listener lists behind the template calls. Handlers arrive type-erased, and
 * the code here compares, stores, removes and calls them through their function pointers. Adding
 * purges dead listeners, looks for a duplicate, checks the signature and then appends; removing
 * checks the signature, erases one entry and drops a list left empty. A name's signature is read
 * from the front of its list, so once that list is gone the name can take another signature.
 */
#include "game/core/EventController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "game/core/EventSignatureError.h"

namespace upright {

std::size_t EventController::ListenerCount(const std::string& eventType) const {
    const auto it = _router.find(eventType);
    return it == _router.end() ? 0 : it->second.size();
}

bool EventController::IsCallbackAdded(const std::string& eventType, const Handler& handler) const {
    const auto it = _router.find(eventType);
    return it != _router.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [&](const Handler& added) { return !added.IsTargetDestroyed() && added == handler; });
}

void EventController::OnListenerAdding(const std::string& eventType, const Handler& handler) {
    auto it = _router.find(eventType);
    // The check comes before the insertion below, so a refused handler leaves no empty entry
    // behind. An empty list has no front to compare with and accepts any signature.
    if (it != _router.end() && !it->second.empty() && !it->second.front().SameSignature(handler)) {
        throw EventSignatureError(
            fmt::format("Try to add not correct event {0}. Current type is {1}, adding type is {2}.",
                        eventType, it->second.front().name(false), handler.name(false)));
    }
    if (it == _router.end()) {
        _router.emplace(eventType, std::vector<Handler>{});
    }
}

// False for an unknown name keeps RemoveHandler away from operator[], which would create an empty
// entry. True says only that the name exists and the signature fits, not that the handler is in
// the list.
bool EventController::OnListenerRemoving(const std::string& eventType, const Handler& handler) {
    const auto it = _router.find(eventType);
    if (it == _router.end()) {
        return false;
    }
    if (!it->second.empty() && !it->second.front().SameSignature(handler)) {
        throw EventSignatureError(
            fmt::format("Remove listener {0}\" failed, Current type is {1}, adding type is {2}.", eventType,
                        it->second.front().name(true), handler.name(true)));
    }
    return true;
}

void EventController::OnListenerRemoved(const std::string& eventType) {
    const auto it = _router.find(eventType);
    if (it != _router.end() && it->second.empty()) {
        _router.erase(it);
    }
}

void EventController::AddHandler(const std::string& eventType, Handler handler, bool skipDuplicate) {
    // A dead listener compares equal to a new one built at its address: it goes before any comparison.
    if (DropDestroyed(eventType)) {
        engine::Log::Warning(
            fmt::format("AddEventListener {0}: dropped a listener whose object was destroyed.", eventType));
    }
    // Equality includes the signature, so a handler of another type is not taken for a duplicate
    // and goes on to the check that throws.
    if (skipDuplicate && IsCallbackAdded(eventType, handler)) {
        return;
    }
    OnListenerAdding(eventType, handler);
    _router[eventType].push_back(std::move(handler));
}

void EventController::RemoveHandler(const std::string& eventType, const Handler& handler) {
    if (!OnListenerRemoving(eventType, handler)) {
        return;
    }
    auto& list = _router[eventType];
    // Searches from the back. With listeners A, B, A the match is index 2, and next(last).base()
    // turns the reverse iterator into a forward one to that same element, leaving A, B.
    const auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last != list.rend()) {
        list.erase(std::next(last).base());
    }
    OnListenerRemoved(eventType);
}

bool EventController::DropDestroyed(const std::string& eventType) {
    const auto it = _router.find(eventType);
    if (it == _router.end()) {
        return false;
    }
    // By liveness, not equality: a live listener at the same address is equal and must stay.
    const auto dropped = std::erase_if(it->second, [](const Handler& h) { return h.IsTargetDestroyed(); });
    OnListenerRemoved(eventType);
    return dropped != 0;
}

void EventController::Dispatch(const std::string& eventType, const std::type_info& signature, void* values) {
    const auto it = _router.find(eventType);
    if (it == _router.end()) {
        return;
    }
    // A handler added during the walk waits for the next trigger; one removed during it is still
    // called unless its object is destroyed. The copies share ownership of the stored callback, so
    // it outlives its own removal.
    const std::vector<Handler> handlers = it->second;
    for (const Handler& handler : handlers) {
        // Must precede invoke, which casts values to the handler's own tuple type unchecked: a
        // tuple of int must not reach a handler that reads a tuple of float.
        if (*handler.signature != signature) {
            engine::Log::Error(
                fmt::format("TriggerEvent {0} error: types of parameters are not match.", eventType));
            continue;
        }
        // A listener whose object died without unregistering cannot be called; it leaves the table.
        if (handler.IsTargetDestroyed()) {
            engine::Log::Warning(
                fmt::format("TriggerEvent {0}: dropped a listener whose object was destroyed.", eventType));
            // This can erase the whole entry and invalidate `it`, which is not read again once the
            // copy is made.
            DropDestroyed(eventType);
            continue;
        }
        engine::Guarded([&] { return fmt::format("TriggerEvent {0}: a listener", eventType); },
                        [&] { handler.invoke(handler.callback.get(), values); });
    }
}

} // namespace upright
