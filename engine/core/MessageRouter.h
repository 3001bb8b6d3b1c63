#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// Text messages to a method of a named scene object, the way a native host talks to the game
// ("ADManager", "OnAdCallback", json). Components register the methods they accept by name.
class MessageRouter {
public:
    // Delivers at once to every component of the active object with that name that registered the method.
    // Returns false (and logs a warning) when no object or no method took it. The object is found among
    // those whose components registered methods; only when none or several of them bear the name is the
    // scene searched (first in scene order), as a walk over a full level costs more than the message.
    static bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
    // Queues a message from any thread; the runtime delivers queued messages at the start of the next frame.
    static void Post(std::string objectName, std::string method, std::string argument);
    // Delivers what was posted, in order. Called by the runtime on the main thread.
    static void DeliverPosted();
    // Called by Component::RegisterMessage: the component's object can be reached by name.
    static void AddReceiver(Component& component);

private:
    struct Message {
        std::string objectName, method, argument;
    };
    static GameObject* FindTarget(const std::string& objectName);

    static std::mutex s_Mutex;
    static std::vector<Message> s_Queue;
    // Main thread only; handles of destroyed components are dropped on the next look.
    static std::vector<Ref<Component>> s_Receivers;
};

} // namespace engine
