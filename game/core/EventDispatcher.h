#pragma once
#include <string>

#include "game/core/EventController.h"

namespace upright {

// The process-wide event bus: every call goes to the one EventController.
class EventDispatcher {
public:
    template <typename... Args>
    static void AddEventListener(const std::string& eventType, const Callback<Args...>& handler) {
        _eventController().AddEventListener(eventType, handler);
    }
    template <typename... Args>
    static void RemoveEventListener(const std::string& eventType, const Callback<Args...>& handler) {
        _eventController().RemoveEventListener(eventType, handler);
    }
    template <typename... Args> static void TriggerEvent(const std::string& eventType, Args&&... args) {
        _eventController().TriggerEvent(eventType, std::forward<Args>(args)...);
    }
    static void Clear() { _eventController().Clear(); }

    // The global controller, created on first use and never replaced.
    static EventController& _eventController();
};

} // namespace upright
