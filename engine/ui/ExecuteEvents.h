#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Delivers a UI event to the handlers on an object. Only enabled components of active objects take
// events. An exception thrown by a handler is logged and does not stop the others.
namespace ExecuteEvents {

template <typename Handler> std::vector<Handler*> Handlers(GameObject* target) {
    std::vector<Handler*> found;
    if (target == nullptr || !target->ActiveInHierarchy()) {
        return found;
    }
    for (const auto& component : target->Components()) {
        auto* handler = ComponentCast<Handler>(component.get());
        if (handler && component->IsActiveAndEnabled()) {
            found.push_back(handler);
        }
    }
    return found;
}

template <typename Handler> bool CanHandle(GameObject* target) {
    return !Handlers<Handler>(target).empty();
}

// Calls every handler of the kind on the object; true when there was one.
template <typename Handler, typename Data, typename Arg>
bool Execute(GameObject* target, Data& data, void (Handler::*method)(Arg&)) {
    const std::vector<Handler*> handlers = Handlers<Handler>(target);
    Ref<GameObject> alive(target);
    for (Handler* handler : handlers) {
        if (!alive) {
            break;
        }
        const auto where = [&] {
            return alive ? "a UI event handler on \"" + alive->Name() + "\"" : "a UI event handler";
        };
        Guarded(where, [&] { (handler->*method)(data); });
    }
    return !handlers.empty();
}

// The object itself or its nearest ancestor that has a handler of the kind, or nullptr.
template <typename Handler> GameObject* GetEventHandler(GameObject* target) {
    for (GameObject* node = target; node != nullptr; node = node->ParentObject()) {
        if (CanHandle<Handler>(node)) {
            return node;
        }
    }
    return nullptr;
}

// Delivers to the nearest object up the hierarchy that handles the kind; returns it (or nullptr).
template <typename Handler, typename Data, typename Arg>
GameObject* ExecuteHierarchy(GameObject* target, Data& data, void (Handler::*method)(Arg&)) {
    GameObject* handler = GetEventHandler<Handler>(target);
    if (handler) {
        Execute<Handler>(handler, data, method);
    }
    return handler;
}

} // namespace ExecuteEvents

} // namespace engine
