#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/TypeName.h"

namespace upright {

// An event listener of 0 to 4 arguments. Two listeners built from the same object and member function
// are equal, so a fresh one removes the registered one.
template <typename... Args> using Callback = engine::Delegate<void(Args...)>;

namespace detail {
// Arguments travel as plain values: a listener of (const AdResult&) and a trigger with an AdResult meet,
// and a text literal counts as a std::string.
template <typename T> struct EventArgOf { using type = std::decay_t<T>; };
template <> struct EventArgOf<const char*> { using type = std::string; };
template <> struct EventArgOf<char*> { using type = std::string; };
template <typename T> using EventArg = typename EventArgOf<std::decay_t<T>>::type;

template <typename... Args> std::string SignatureName(bool qualified) {
    std::string name = qualified ? "upright::Callback" : "Callback";
    if constexpr (sizeof...(Args) > 0) {
        std::string arguments;
        ((arguments += (arguments.empty() ? "" : ", ") +
                       (qualified ? TypeName<EventArg<Args>>::Full() : TypeName<EventArg<Args>>::Short())),
         ...);
        name += "<" + arguments + ">";
    }
    return name;
}
} // namespace detail

// The table of listeners by event name. Each name is bound to one handler signature while it has
// listeners; a trigger calls them in the order they were added, over a copy of the list, so listeners
// may trigger, add and remove during a dispatch.
class EventController {
public:
    // Adds a listener. A no- or one-argument listener that is already registered is not added again.
    // Throws EventSignatureError when the name is bound to another signature.
    template <typename... Args>
    void AddEventListener(const std::string& eventType, const Callback<Args...>& handler) {
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
        AddHandler(eventType, MakeHandler(handler), sizeof...(Args) <= 1);
    }
    // Removes the last registered listener equal to this one. Throws EventSignatureError when the name is
    // bound to another signature; an unknown name or listener is no error.
    template <typename... Args>
    void RemoveEventListener(const std::string& eventType, const Callback<Args...>& handler) {
        RemoveHandler(eventType, MakeHandler(handler));
    }
    // Calls every listener of the name with the arguments. A listener of other argument types is reported
    // and skipped; one that throws is logged and the others still run. Argument types must match the
    // listener's exactly: pass a typed null (static_cast<UIWindow*>(nullptr)), not nullptr.
    template <typename... Args> void TriggerEvent(const std::string& eventType, Args&&... args) {
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
        if (_router.find(eventType) == _router.end()) {
            return;
        }
        std::tuple<detail::EventArg<Args>...> values(std::forward<Args>(args)...);
        Dispatch(eventType, typeid(values), &values);
    }
    // Removes every name and listener.
    void Clear() { _router.clear(); }

    // Listeners registered under the name.
    std::size_t ListenerCount(const std::string& eventType) const;
    bool HasEvent(const std::string& eventType) const { return _router.count(eventType) != 0; }

private:
    struct Handler {
        const std::type_info* signature = nullptr;
        // Readable signature, namespace-qualified or not; only needed for messages.
        std::string (*name)(bool qualified) = nullptr;
        std::shared_ptr<const void> callback;
        bool (*equals)(const void*, const void*) = nullptr;
        bool (*targetDestroyed)(const void*) = nullptr;
        void (*invoke)(const void*, void*) = nullptr;

        bool SameSignature(const Handler& other) const { return *signature == *other.signature; }
        bool IsTargetDestroyed() const { return targetDestroyed(callback.get()); }
        bool operator==(const Handler& other) const {
            return SameSignature(other) && equals(callback.get(), other.callback.get());
        }
    };

    template <typename... Args> static Handler MakeHandler(const Callback<Args...>& callback) {
        using Values = std::tuple<detail::EventArg<Args>...>;
        using Stored = Callback<Args...>;
        Handler handler;
        handler.signature = &typeid(Values);
        handler.name = &detail::SignatureName<Args...>;
        handler.callback = std::make_shared<const Stored>(callback);
        handler.equals = [](const void* a, const void* b) {
            return *static_cast<const Stored*>(a) == *static_cast<const Stored*>(b);
        };
        handler.targetDestroyed = [](const void* a) {
            return static_cast<const Stored*>(a)->IsTargetDestroyed();
        };
        handler.invoke = [](const void* stored, void* values) {
            std::apply(*static_cast<const Stored*>(stored), *static_cast<Values*>(values));
        };
        return handler;
    }

    bool IsCallbackAdded(const std::string& eventType, const Handler& handler) const;
    void OnListenerAdding(const std::string& eventType, const Handler& handler);
    bool OnListenerRemoving(const std::string& eventType, const Handler& handler);
    void OnListenerRemoved(const std::string& eventType);
    void AddHandler(const std::string& eventType, Handler handler, bool skipDuplicate);
    void RemoveHandler(const std::string& eventType, const Handler& handler);
    void Dispatch(const std::string& eventType, const std::type_info& signature, void* values);
    // Removes the listeners whose object was destroyed; true if there were any.
    bool DropDestroyed(const std::string& eventType);

    std::unordered_map<std::string, std::vector<Handler>> _router;
};

} // namespace upright
