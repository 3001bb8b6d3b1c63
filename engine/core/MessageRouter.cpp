/*
 * Hands text messages to scene objects looked up by name, at once through Send or later through
 * Post. Post only appends to a mutex-guarded queue, which DeliverPosted empties by passing each
 * message to Send. Handlers of posted messages therefore run on the thread that calls
 * DeliverPosted, not on the posting one.
 */
#include "engine/core/MessageRouter.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::mutex MessageRouter::s_Mutex;
std::vector<MessageRouter::Message> MessageRouter::s_Queue;

bool MessageRouter::Send(const std::string& objectName, const std::string& method,
                         const std::string& argument) {
    GameObject* target = Runtime::Current().GetScene().Find(objectName);
    if (target == nullptr) {
        Log::Warning("SendMessage " + method + ": no active object named " + objectName);
        return false;
    }
    bool handled = false;
    // Copy: a handler may add or remove components.
    std::vector<Ref<Component>> components;
    for (const auto& component : target->Components()) {
        components.emplace_back(component.get());
    }
    // HandleMessage stands left of the || below, so later components still get the message after
    // one has handled it.
    for (const Ref<Component>& component : components) {
        // Null when an earlier handler destroyed this component.
        if (Component* alive = component.Get()) {
            // A receiver that throws still received the message.
            const bool returned =
                Guarded([&] { return "SendMessage " + method + " on " + objectName; },
                        [&] { handled = alive->HandleMessage(method, argument) || handled; });
            handled = handled || !returned;
        }
    }
    if (!handled) {
        Log::Warning("SendMessage " + method + " has no receiver on " + objectName);
    }
    return handled;
}

void MessageRouter::Post(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(s_Mutex);
    s_Queue.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void MessageRouter::DeliverPosted() {
    std::vector<Message> messages;
    {
        std::lock_guard lock(s_Mutex);
        // Swapping the queue out keeps handlers outside the lock: one that calls Post does not
        // deadlock, and its message waits for the next DeliverPosted.
        std::swap(messages, s_Queue);
    }
    for (const Message& message : messages) {
        Send(message.objectName, message.method, message.argument);
    }
}

} // namespace engine
